// The drawing helpers behind the game's one look: outlined texts that type themselves in,
// glowing images added onto a dark ground, and one-pixel images stretched into fades.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/draw.h"
#include "platform/engine.h"

// Additive blending, the object's own image, then normal blending (whatever was set before).
void blend_mode_add(const pf::Object& self);

// Outlined text: four diagonal copies one pixel off in the outline colour, then the body.
void draw_text_light(double x, double y, std::string_view text);  // outline (128,0,128), body = colour
void draw_text_light_ext(double x, double y, std::string_view text, pf::Rgb body, pf::Rgb outline);
void draw_text_ext_light(double x, double y, std::string_view text, double xscale, double yscale,
                         double angle);

// "0" before n when 0 <= n < 10.
std::string plus_zero(double n);
// A time with its sign and unit: "+25 ms", "-12 ms", "0 ms".
std::string signed_ms(double ms);

// Cross-fade between frames floor(v) and floor(v) + 1 of an image, by cos and sin of one angle.
void draw_sprite_hahaha(pf::ImageId img, double v, double x, double y);

void draw_center();  // text alignment: centre, middle
void draw_leftup();  // text alignment: left, top

// Typewriter reveal counts, from a start frame s on a frame counter c.
double reveal_per_frame(double c, double s);      // n = c - s
double reveal_per_two_frames(double c, double s);  // n = (c - s) div 2
// The first n characters of a text (nothing while n <= 0).
std::string reveal(std::string_view text, double n);

// The local time as "9:05".
std::string clock_text();

// A uniform pick from a short list whose repeated values weigh them (flicker alphas).
double flicker(std::initializer_list<double> choices);

// The game's shared random source; tests seed it.
void seed_game_random(unsigned long long seed);
double game_random01();  // uniform in [0, 1)
int game_random_int(int n);  // uniform in 0..n-1

// One-pixel images stretched to size: a rectangle, the whole screen, the whole overlay layer.
void draw_rect_black(double x, double y, double w, double h, double alpha);
void draw_rect_white(double x, double y, double w, double h, double alpha, pf::Rgb tint = pf::kWhite);
void fade_screen_black(double alpha);
void fade_overlay_black(double alpha);
void fade_overlay_white(double alpha);

// Glowing lines: horizontal from its left end, vertical from its top end.
void draw_line_h(double x, double y, double length, double alpha = 1);
void draw_line_v(double x, double y, double length, double alpha = 1);
