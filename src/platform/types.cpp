/*
 * Converts hue, saturation and value to rounded RGB by finding which sixth of the hue circle holds
 * the hue and blending across it.
 */
#include "platform/types.h"

#include <algorithm>
#include <cmath>

namespace pf {

// Hue, saturation and value on 0..255 scales; the hue circle is 255 steps long.
Rgb make_color_hsv(double h, double s, double v) {
    const double sat = std::clamp(s, 0.0, 255.0) / 255.0;
    const double val = std::clamp(v, 0.0, 255.0) / 255.0;
    double sector = std::fmod(h, 255.0) / 255.0 * 6.0;
    if (sector < 0) sector += 6.0;
    // A tiny negative hue plus 6.0 can round to exactly 6; the cap gives sector 5 with f = 1,
    // still red.
    const int i = std::min(static_cast<int>(sector), 5);
    const double f = sector - i;
    // Across a sector q falls from val to p while t rises from p to val.
    const double p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
        case 0: r = val, g = t, b = p; break;
        case 1: r = q, g = val, b = p; break;
        case 2: r = p, g = val, b = t; break;
        case 3: r = p, g = q, b = val; break;
        case 4: r = t, g = p, b = val; break;
        default: r = val, g = p, b = q; break;
    }
    auto byte = [](double c) { return static_cast<int>(std::lround(c * 255.0)); };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace pf
