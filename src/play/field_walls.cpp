/*
 * Draws the combo on the wall at x -1000 and the score on the wall at x 1000, one textured quad
 * per digit or sign. Both walls share one tint, computed once per call from the clock.
 */
#include "play/field_walls.h"

#include <cmath>

#include "play/strip_quad.h"

namespace play {

namespace {

// Units digit after rounding down: 47.9 gives 7. fmod keeps the sign of its argument, so a
// negative result is shifted by 10 to stay a valid index into p_number.
int digit(double v) {
    const int d = static_cast<int>(std::fmod(std::floor(v), 10));
    return d < 0 ? d + 10 : d;
}

// A shape on the right wall (x 1000): it reads left to right, so its far end comes first.
void right_wall(const Tex& t, double top, double bottom, double z_a, double z_b, pf::Rgb tint) {
    quad3d(t, {1000, top, z_a}, {1000, top, z_b}, {1000, bottom, z_a}, {1000, bottom, z_b}, kUpNormal, tint);
}

}  // namespace

pf::Rgb readout_tint(double clock) { return pf::make_color_hsv(200 + 50 * std::cos(clock / 2000), 255, 200); }

void draw_walls(const FieldTextures& tex, double combo, double score, double clock) {
    const pf::Rgb tint = readout_tint(clock);
    quad3d(tex.p_combo, {-1000, 800, 900}, {-1000, 800, 2400}, {-1000, 600, 900}, {-1000, 600, 2400}, kUpNormal,
           tint);
    // Counts the decimal digits: 0 gives 1, 100 gives 3.
    int n = 1;
    while (combo >= std::pow(10, n)) ++n;
    // i counts from the units, so the nearest place goes to the highest i: with 125 the 5 starts
    // at z 1550 and the 1 at 550.
    for (int i = 0; i < n; ++i) {
        const double z0 = 550 + 500 * (n - i - 1);
        quad3d(tex.p_number[digit(combo / std::pow(10, i))], {-1000, 500, z0}, {-1000, 500, z0 + 400},
               {-1000, 0, z0}, {-1000, 0, z0 + 400}, kUpNormal, tint);
    }
    right_wall(tex.p_score, 800, 600, 2400, 900, tint);
    right_wall(tex.p_percent, 200, 0, 700, 500, tint);
    right_wall(tex.p_dot, 200, 0, 1400, 1200, tint);
    // For 87.5 the next three lines draw 5, 7 and 8, each farther away than the last.
    right_wall(tex.p_number[digit(score * 10)], 500, 0, 1150, 750, tint);
    right_wall(tex.p_number[digit(score)], 500, 0, 1850, 1450, tint);
    right_wall(tex.p_number[digit(score / 10)], 500, 0, 2350, 1950, tint);
    if (score >= 100) right_wall(tex.p_number[1], 600, 0, 2850, 2450, tint);
}

}  // namespace play
