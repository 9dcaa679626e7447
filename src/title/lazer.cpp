/*
 * Moves the additive light effects one update at a time. A creator takes its place from its own
 * frame counter and, halfway through its flight, calls leave_segment, which creates a separate
 * static segment at the target. Select segments look the panel offset up in the world at each
 * update and hold no pointer to the panel.
 */
#include "title/lazer.h"

#include <cmath>
#include <numbers>

#include "draw/helpers.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "title/select_offset.h"

lazer_segment::lazer_segment(std::string_view image_name, double at_x, double at_y) {
    sprite = pf::image(image_name);
    x = at_x;
    y = at_y;
}

void lazer_segment::on_step() { image_alpha = flicker({1, 1, 1, 0.8, 0.8}); }

void lazer_segment::on_draw() { blend_mode_add(*this); }

select_segment::select_segment(std::string_view image_name, double at_x, double at_y)
    : lazer_segment(image_name, at_x, at_y), start_x(at_x) {}

void select_segment::on_step() {
    lazer_segment::on_step();
    // Computed afresh from start_x, so nothing accumulates: start_x 500 with dif_x 120 gives 380.
    // To move the segment, change start_x, as x is overwritten here.
    x = start_x - current_dif_x();
}

double current_dif_x() {
    const auto* panel = pf::world().first<select_offset>();
    return panel ? panel->dif_x : 0;
}

lazer_creator::lazer_creator(std::string_view image_name, double dir_x, double dir_y)
    : dir_x_(dir_x), dir_y_(dir_y) {
    sprite = pf::image(image_name);
    // Off screen until the first update puts it on its line.
    x = -100;
    y = -100;
}

void lazer_creator::on_step() {
    const double sign = reverse != 0 ? -1 : 1;
    // Uses timeline before it advances: at -30 with h = 100 and dir_x_ = 1, x is to_x - 3000.
    x = to_x + h * timeline * dir_x_ * sign;
    y = to_y + v * timeline * dir_y_ * sign;
    timeline += 1;
    // True once, in the 30th update, while the light stands one step short of its target.
    if (timeline == 0) leave_segment();
    if (timeline > 30) destroy();
}

void lazer_creator::on_draw() { blend_mode_add(*this); }

lazer_point::lazer_point(double at_x, double at_y) : gd(game_random01() * 360) {
    sprite = pf::image("lazer_point");
    x = at_x;
    y = at_y;
}

void lazer_point::on_step() {
    const double rad = gd * std::numbers::pi / 180;
    x += std::cos(rad);
    y -= std::sin(rad);
    // Ends once no pixel of its image is left on the screen.
    const double left = x - pf::image_xorigin(sprite), top = y - pf::image_yorigin(sprite);
    const double right = left + pf::image_width(sprite), bottom = top + pf::image_height(sprite);
    if (right <= 0 || bottom <= 0 || left >= pf::screen_w() || top >= pf::screen_h()) destroy();
}

void lazer_point::on_draw() { blend_mode_add(*this); }
