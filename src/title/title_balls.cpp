#include "title/title_balls.h"

#include "draw/helpers.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace {
// Box2D is happiest with bodies about a metre across: a ball of radius 32 px is one metre.
constexpr double kPixelsPerMetre = 32;
// The tilt gravity's units in screen pixels per second squared: 1 g gives 1000 px/s^2.
constexpr double kGravityPixels = 10;
constexpr double kBallRadius = 32;
constexpr double kWall = 50;  // half thickness of the walls, which lie just outside the screen
}  // namespace

gravity_vector tilt_gravity(pf::Tilt tilt, int orientation) {
    if (tilt.x == 0 && tilt.y == 0 && tilt.z == 0) return {0, 100};
    if (orientation == 0) return {100 * tilt.y, -100 * tilt.x};
    return {-100 * tilt.y, 100 * tilt.x};
}

title_physics::title_physics() : world_(kPixelsPerMetre) {
    const double w = pf::screen_w(), h = pf::screen_h();
    const double floor = h == 1080 ? h - 120 : h;
    world_.add_static_box(-kWall, h / 2, kWall, h);
    world_.add_static_box(w + kWall, h / 2, kWall, h);
    world_.add_static_box(w / 2, -kWall, w, kWall);
    world_.add_static_box(w / 2, floor + kWall, w, kWall);
}

void title_physics::follow_tilt() {
    const gravity_vector g = tilt_gravity(pf::device_tilt(), pf::display_orientation());
    world_.set_gravity(g.x * kGravityPixels, g.y * kGravityPixels);
}

void title_physics::step() { world_.step(1.0 / pf::kLogicFps); }

int title_physics::add_ball(double at_x, double at_y) {
    return world_.add_ball(at_x, at_y, kBallRadius, 1.0, 0.2, 0.4);
}

title_ball::title_ball(const title_physics& physics, int body) : physics_(physics), body_(body) {
    sprite = pf::image("title_ball");
    image_index = 1;
    follow_body();
}

void title_ball::follow_body() {
    x = physics_.world().body_x(body_);
    y = physics_.world().body_y(body_);
    image_angle = physics_.world().body_angle(body_);
}

void title_ball::on_step() {
    follow_body();
    image_alpha = flicker({0.5, 0.5, 0.5, 0.8, 0.8});
}

void title_ball::on_draw() { blend_mode_add(*this); }
