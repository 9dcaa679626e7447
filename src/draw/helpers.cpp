/*
 * Builds the game's text and fade effects from a few platform calls, mostly by drawing the same
 * thing several times or stretching a small image. The text helpers go through outlined, which
 * leaves the body colour as the current colour; the rectangle and fade helpers go through
 * draw_rect_black and draw_rect_white. The random helpers share one engine, so a draw made by one
 * of them shifts what the others return next.
 */
#include "draw/helpers.h"

#include <cmath>
#include <random>
#include <vector>

#include "platform/storage.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/window.h"
#include "state/level.h"

namespace {
constexpr pf::Rgb kOutline{128, 0, 128};
constexpr double kPi = 3.14159265358979323846;

void outlined(double x, double y, std::string_view text, pf::Rgb body, pf::Rgb outline, double xs, double ys,
              double angle) {
    static const int kOffsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    pf::set_color(outline);
    // The offsets stay one pixel whatever xs and ys are, so the outline does not thicken with
    // scaled text. The body must come last to cover the copies' middle.
    for (const auto& o : kOffsets) pf::draw_text_transformed(x + o[0], y + o[1], text, xs, ys, angle);
    pf::set_color(body);
    pf::draw_text_transformed(x, y, text, xs, ys, angle);
}

std::mt19937_64& rng() {
    // Built on the first call with a fixed seed, so each run repeats the same sequence until
    // seed_game_random changes it.
    static std::mt19937_64 engine(20261222);
    return engine;
}

pf::ImageId img(const char* name) { return pf::image(name); }
}  // namespace

void blend_mode_add(const pf::Object& self) {
    pf::set_blend(pf::Blend::Add);
    self.draw_self();
    pf::set_blend(pf::Blend::Normal);
}

void draw_text_light(double x, double y, std::string_view text) {
    const pf::Rgb body = pf::color();
    outlined(x, y, text, body, kOutline, 1, 1, 0);
}

void draw_text_light_ext(double x, double y, std::string_view text, pf::Rgb body, pf::Rgb outline) {
    // The body colour passed in may differ from the current one, which outlined would leave
    // replaced.
    const pf::Rgb before = pf::color();
    outlined(x, y, text, body, outline, 1, 1, 0);
    pf::set_color(before);
}

void draw_text_ext_light(double x, double y, std::string_view text, double xs, double ys, double angle) {
    const pf::Rgb body = pf::color();
    outlined(x, y, text, body, kOutline, xs, ys, angle);
}

// Only the plus is added here; a negative number brings its own sign, and 0 gets none.
std::string signed_ms(double ms) { return std::string(ms > 0 ? "+" : "") + pf::number_text(ms) + " ms"; }

std::string plus_zero(double n) {
    const std::string t = pf::number_text(n);
    return (n >= 0 && n < 10) ? "0" + t : t;
}

void draw_sprite_hahaha(pf::ImageId image, double v, double x, double y) {
    const double sub = std::floor(v);
    // The fraction of v becomes an angle from 0 to 90 degrees, so the squares of the two alphas
    // add up to 1. At v = 2.5 frames 2 and 3 are both drawn at about 0.71; at v = 2 frame 3 has
    // alpha 0.
    const double a = (v - sub) * 90 * kPi / 180;
    pf::draw_image(image, sub, x, y, 1, 1, 0, pf::kWhite, std::cos(a));
    pf::draw_image(image, sub + 1, x, y, 1, 1, 0, pf::kWhite, std::sin(a));
}

void draw_center() {
    pf::set_halign(pf::HAlign::Center);
    pf::set_valign(pf::VAlign::Middle);
}

void draw_leftup() {
    pf::set_halign(pf::HAlign::Left);
    pf::set_valign(pf::VAlign::Top);
}

double reveal_per_frame(double c, double s) { return c - s; }

// Half steps are dropped: c = 65 and s = 60 give 2.
double reveal_per_two_frames(double c, double s) { return std::trunc((c - s) / 2); }

std::string reveal(std::string_view text, double n) {
    if (n <= 0) return "";
    // The cap comes before the cast because converting a double beyond the range of int is
    // undefined. A fraction is cut off, so 3.9 shows three characters.
    const int count = n >= 1e9 ? 1000000000 : static_cast<int>(n);
    return std::string(pf::utf8_prefix(text, count));
}

std::string clock_text() {
    const pf::LocalTime t = pf::local_time();
    return pf::number_text(t.hour) + ":" + plus_zero(t.minute);
}

double flicker(std::initializer_list<double> choices) {
    const std::vector<double> v(choices);
    // Choices {1, 1, 0.5} give 1 in two of three draws on average; an empty list gives 1.
    return v.empty() ? 1 : v[game_random_int(static_cast<int>(v.size()))];
}

void seed_game_random(unsigned long long seed) { rng().seed(seed); }

double game_random01() { return std::uniform_real_distribution<double>(0, 1)(rng()); }

// The distribution includes both bounds, hence n - 1. For n of 1 or less the result is 0 and the
// engine does not advance.
int game_random_int(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng()); }

void draw_rect_black(double x, double y, double w, double h, double alpha) {
    pf::draw_image(img("fade_black"), 0, x, y, w, h, 0, pf::kWhite, alpha);
}

void draw_rect_white(double x, double y, double w, double h, double alpha, pf::Rgb tint) {
    pf::draw_image(img("fade_white"), 0, x, y, w, h, 0, tint, alpha);
}

void fade_screen_black(double alpha) { draw_rect_black(0, 0, pf::screen_w(), pf::screen_h(), alpha); }

// The overlay reaches over the letterbox bars on every side, so its fades start well left of
// and above the logical screen's origin; at 100 times the screen they cover any window.
void fade_overlay_black(double alpha) {
    // Starting 50 screens before the origin and spanning 100 reaches equally far to both sides: a
    // width of 1280 covers -64000 to 64000.
    draw_rect_black(-pf::screen_w() * 50.0, -pf::screen_h() * 50.0, pf::screen_w() * 100.0,
                    pf::screen_h() * 100.0, alpha);
}

void fade_overlay_white(double alpha) {
    draw_rect_white(-pf::screen_w() * 50.0, -pf::screen_h() * 50.0, pf::screen_w() * 100.0,
                    pf::screen_h() * 100.0, alpha);
}

void draw_line_h(double x, double y, double length, double alpha) {
    // Only the length is scaled; the thickness stays that of the image.
    pf::draw_image(img("lazer_w1"), 0, x, y, length, 1, 0, pf::kWhite, alpha);
}

void draw_line_v(double x, double y, double length, double alpha) {
    pf::draw_image(img("lazer_h1"), 0, x, y, 1, length, 0, pf::kWhite, alpha);
}
