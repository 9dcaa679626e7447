// The art's drawing surface: premultiplied RGBA in floats, painted with signed-distance shapes
// (one-pixel anti-aliased edges, no jaggies) and lit with Gaussian glows.
//
// Two ways to put colour down: paint() lays an opaque or translucent colour over what is there
// (normal "over" compositing), light() adds emitted light. Light may exceed 1; to_rgba8()
// turns too much light into a white core and gives light on empty ground the alpha that makes
// additive blending (dst + rgb·a) add exactly that light. The same image therefore also reads
// well under normal blending over the dark ground.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace content::art {

struct Color {
    float r = 1, g = 1, b = 1;
};
Color hex(std::uint32_t rgb);
Color mix(Color a, Color b, float t);
Color operator*(Color c, float k);
Color operator+(Color a, Color b);

// The palette of the whole game.
namespace pal {
inline const Color ground0{0x0a / 255.f, 0x06 / 255.f, 0x12 / 255.f};
inline const Color ground1{0x14 / 255.f, 0x0a / 255.f, 0x24 / 255.f};
inline const Color violet{0xa0 / 255.f, 0x40 / 255.f, 1.f};
inline const Color magenta{1.f, 0x40 / 255.f, 0xc0 / 255.f};
inline const Color cyan{0x40 / 255.f, 0xe0 / 255.f, 1.f};
inline const Color white{1, 1, 1};
inline const Color black{0, 0, 0};
// Chart difficulties 0..3 and their light forms (the game's difficulty table).
Color difficulty(int d);
Color difficulty_light(int d);
}  // namespace pal

// Signed distance in pixels from a point to a shape: negative inside.
using Sdf = std::function<float(float x, float y)>;

struct Box {
    float x0, y0, x1, y1;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    // Opaque or translucent colour over the whole canvas.
    void fill(Color c, float alpha = 1);
    // Colour over the pixels inside the shape; `bounds` limits the work (default: everything).
    void paint(const Sdf& shape, Color c, float alpha = 1, Box bounds = {-1e9f, -1e9f, 1e9f, 1e9f});
    // A vertical gradient from `top` to `bottom` inside the shape.
    void paint_vgradient(const Sdf& shape, Color top, Color bottom, float alpha = 1);
    // Light: `core` inside the shape, falling off outside as exp(-d²/2σ²) scaled by `halo`.
    void light(const Sdf& shape, Color c, float core, float halo, float sigma,
               Box bounds = {-1e9f, -1e9f, 1e9f, 1e9f});
    // Any per-pixel light, e.g. a procedural texture; f returns the light added at a pixel centre.
    void light_field(const std::function<Color(float x, float y)>& f);
    // Coverage mask (w × h, 0..1) at (x, y): painted in colour, or added as light.
    void paint_mask(const std::vector<float>& mask, int mw, int mh, int x, int y, Color c, float alpha = 1);
    void light_mask(const std::vector<float>& mask, int mw, int mh, int x, int y, Color c, float strength);
    // Multiplies every channel, alpha included: fades a whole frame.
    void scale(float k);

    // 8-bit straight-alpha RGBA (see the note at the top).
    std::vector<std::uint8_t> to_rgba8() const;
    const float* px(int x, int y) const { return &p_[(std::size_t(y) * w_ + x) * 4]; }
    float* px(int x, int y) { return &p_[(std::size_t(y) * w_ + x) * 4]; }

private:
    int w_ = 0, h_ = 0;
    std::vector<float> p_;
};

// Shapes (pixel coordinates, y down).
namespace sdf {
Sdf circle(float cx, float cy, float r);
Sdf box(float cx, float cy, float hw, float hh, float radius = 0);  // rounded rectangle
Sdf segment(float ax, float ay, float bx, float by, float half_width);  // capsule
Sdf polygon(std::vector<float> xy);  // convex or not, vertices x0, y0, x1, y1, ...
Sdf ring(float cx, float cy, float r, float half_width);
Sdf outline(Sdf s, float half_width);  // the shape's border as a band
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
}  // namespace sdf

// Near-Gaussian blur of a coverage mask (for text glows).
std::vector<float> blur(const std::vector<float>& mask, int w, int h, float sigma);
// Distance in pixels from each pixel to the nearest pixel at least half covered (0 inside).
std::vector<float> distance_outside(const std::vector<float>& mask, int w, int h);

}  // namespace content::art
