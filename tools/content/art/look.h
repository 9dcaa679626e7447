// The shared look of the art: neon lines, glowing panels and buttons, labels in the game font.
#pragma once
#include <string>

#include "canvas.h"
#include "text_raster.h"

namespace content::art {

// A light segment from a to b: a thin white-hot core in a Gaussian halo of colour c.
void laser(Canvas& c, float ax, float ay, float bx, float by, Color col, float strength = 1, float sigma = 5);

// A glowing rounded frame with a translucent dark fill, the face of every button and panel.
// `lit` raises the fill and the edge (pressed looks, chosen items).
void neon_panel(Canvas& c, Box b, float radius, Color edge, float fill_alpha, bool lit = false);

// A label in the game font with the game's outline and a soft glow of its colour.
TextStyle label_style(float size, Color glow, bool bold = true);

// A full-screen background picture: the dark ground with faint light structures. `seed` varies
// the layout, `tint` the light.
Canvas backdrop(int w, int h, unsigned seed, Color tint);

// A small deterministic generator for layouts (the art has no clock and no unseeded randomness).
class Rng {
public:
    explicit Rng(unsigned seed) : s_(seed * 2654435761u + 1) {}
    unsigned next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform(float lo = 0, float hi = 1) { return lo + (hi - lo) * float(next() % 100000) / 100000.f; }

private:
    unsigned s_;
};

}  // namespace content::art
