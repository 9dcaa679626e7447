// Small value types shared by every platform service.
#pragma once
#include <cstdint>

namespace pf {

// An RGB colour on 0..255 scales, as the game writes its colours.
struct Rgb {
    int r = 255, g = 255, b = 255;
    constexpr bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Colour from hue, saturation and value, each on 0..255 (hue 255 wraps to red).
Rgb make_color_hsv(double h, double s, double v);

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Handles: small integers into the platform's tables; -1 means "none" and every call accepts it.
using ImageId = int;
using FontId = int;
using StreamId = int;
using SoundHandle = int;
inline constexpr int kNone = -1;

// Clamps an alpha to 0..1; many fades rely on it.
constexpr double clamp_alpha(double a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }

}  // namespace pf
