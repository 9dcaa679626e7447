// The shapes the song pictures are drawn with: glows bounded to their shape's box, lines,
// arcs, ellipses, chevrons, waves, pixel art, stars and glints.
#pragma once
#include <vector>

#include "art/canvas.h"
#include "art/look.h"

namespace content::art::motif {

constexpr float kPi = 3.14159265f;

Box around(float x, float y, float r);
Box bbox(const std::vector<float>& xy);

// Light or paint limited to the box `b` plus the reach of the halo or the edge.
void glow(Canvas& c, const Sdf& s, Box b, Color col, float core, float halo, float sigma);
void fill(Canvas& c, const Sdf& s, Box b, Color col, float alpha);

void dot(Canvas& c, float x, float y, float r, Color col, float k = 1);
void ring(Canvas& c, float x, float y, float r, Color col, float k = 1, float hw = 1.4f, float sigma = 5);

// An open polyline of capsules (round joins), as one shape, and its light.
Sdf polyline(std::vector<float> xy, float hw);
void trace(Canvas& c, const std::vector<float>& xy, Color col, float k = 1, float sigma = 5, float hw = 1.3f);

// An arc of radius r from angle a0 to a1 (radians; y points down, so angles run clockwise on
// screen), with round caps, and its light.
Sdf arc(float cx, float cy, float r, float hw, float a0, float a1);
void arc_light(Canvas& c, float cx, float cy, float r, float a0, float a1, Color col, float k = 1, float hw = 1.4f,
               float sigma = 5);

// An ellipse's outline (first-order distance, good for thin bands), turned by `tilt`, and the
// filled ellipse (same approximation).
Sdf ellipse_ring(float cx, float cy, float rx, float ry, float hw, float tilt = 0);
Sdf ellipse(float cx, float cy, float rx, float ry, float tilt = 0);

// Vertices of a regular n-gon.
std::vector<float> ngon(float cx, float cy, float r, int n, float rot);

Sdf rounded(Sdf s, float r);

// A hard-edged chevron pointing along `angle` (0: right), tip at distance w/2 from the centre,
// arms of thickness t.
std::vector<float> chevron(float cx, float cy, float w, float h, float t, float angle);

// A sine line across x0..x1 as points.
std::vector<float> wave(float x0, float x1, float y, float amp, float period, float phase, float step = 4);

// One pixel of a pixel-art picture: a flat square with a faint glow; and a picture of them,
// '#' in colour a, any other mark but '.' in colour b.
void pixel(Canvas& c, float x, float y, float size, Color col);
void pixel_art(Canvas& c, const std::vector<const char*>& rows, float cx, float cy, float size, Color a, Color b);

// Tiny stars of varied strength over the sky (never under the title).
void stars(Canvas& c, Rng& rng, int n, float y1, Color col);

// A four-pointed glint.
void sparkle(Canvas& c, float x, float y, float s, Color col, float k = 1);

}  // namespace content::art::motif
