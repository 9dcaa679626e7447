// What a style's motif draws with: the picture, the three colours in the order this song's look
// gives them, and the look's choices.
#pragma once
#include "art/canvas.h"
#include "art/look.h"

namespace content::art {

struct Pen {
    Canvas& c;
    Color a, b, d;  // lead, second, third
    Rng rng;
    int layout;
    bool alt;  // the style's second element
    int beats;
    float u(float lo, float hi) { return rng.uniform(lo, hi); }
    int pick(int lo, int hi) { return lo + int(rng.next() % unsigned(hi - lo + 1)); }
};

// A style's motif, drawn into the top of a song picture.
using Motif = void (*)(Pen&);

namespace motif {
constexpr float kBottom = 234;  // the title strip starts below this
}  // namespace motif

}  // namespace content::art
