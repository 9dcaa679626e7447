/*
 * Draws the title screen's ornaments by additive blending and moves some of them a little each
 * frame. A box turns distances into brightness through box_glow, takes the strongest of its
 * sources as a target and eases image_alpha toward it. It looks balls and arrows up anew at each
 * step, so it holds no pointer to one that has ended.
 */
#include "title/title_decor.h"

#include <algorithm>
#include <cmath>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/window.h"
#include "title/title_balls.h"

namespace {
constexpr double kGlowReach = 160;
constexpr double kBoxSize = 120;
}  // namespace

double box_glow(double dist) {
    if (dist >= kGlowReach) return 0.2;
    // Meets the floor without a jump: 0 px gives 1, 80 px gives 0.6 and 160 px would give 0.2.
    return (1 - dist / kGlowReach) * 0.8 + 0.2;
}

title_box::title_box(double at_x, double at_y) {
    x = at_x;
    y = at_y;
    sprite = pf::image("title_box");
    image_alpha = 0.2;
}

void title_box::on_step() {
    const double cx = x + kBoxSize / 2, cy = y + kBoxSize / 2;
    const auto dist = [&](double px, double py) { return std::hypot(px - cx, py - cy); };
    double target = 0.2;
    if (const auto* ball = pf::world().nearest<title_ball>(cx, cy)) target = box_glow(dist(ball->x, ball->y));
    if (const auto* arrow = pf::world().nearest<title_yajirushi>(cx, cy))
        target = std::max(target, box_glow(dist(arrow->x, arrow->y)));
    for (int i = 0; i < pf::kPointerDevices; ++i)
        if (dmc(i)) target = std::max(target, box_glow(dist(dmx(i), dmy(i))));
    // Closes a fifth of the gap per frame: from 0.2 toward 1 the alpha goes 0.36, 0.488 and so on.
    image_alpha -= (image_alpha - target) * 0.2;
    y += 1;
    // Subtracting the whole span, instead of setting y, keeps the boxes' spacing: at height 1440,
    // 1441 becomes -119.
    if (y > pf::screen_h()) y -= pf::screen_h() + kBoxSize;
}

void title_box::on_draw() { blend_mode_add(*this); }

title_block::title_block(double at_x, double at_y) {
    x = at_x;
    y = at_y;
    sprite = pf::image("title_block");
}

void title_block::on_draw() { blend_mode_add(*this); }

title_yajirushi::title_yajirushi(double at_x, double at_y) {
    x = at_x;
    y = at_y;
    sprite = pf::image("title_yajirushi");
    image_alpha = 0.8;
}

void title_yajirushi::on_step() {
    x += 50;
    if (x > pf::screen_w() + 256) destroy();
}

void title_yajirushi::on_draw() { blend_mode_add(*this); }

title_naname::title_naname(double at_x, double at_y) {
    x = at_x;
    y = at_y;
    sprite = pf::image("title_naname");
    image_xscale = image_yscale = 2;
}

void title_naname::on_draw() {
    image_alpha = flicker({0.3, 0.5, 0.5, 0.8, 0.8});
    blend_mode_add(*this);
}

title_name::title_name(double at_x, double at_y) {
    x = at_x;
    y = at_y;
    sprite = pf::image("title_name");
}

void title_name::on_draw() { blend_mode_add(*this); }

title_fadenaname::title_fadenaname(double at_x, double at_y, double target_x) : xm(target_x) {
    x = at_x;
    y = at_y;
    sprite = pf::image("title_fadenaname");
}

void title_fadenaname::on_draw_end() {
    // Each call leaves 0.8 of the gap, so the bar nears xm without passing it.
    x -= (x - xm) * 0.2;
    blend_mode_add(*this);
}
