// The title screen's balls: one per all-combo record, rolling in a 2D physics world whose
// gravity follows the device's tilt, inside walls along the screen's edges.
#pragma once
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"

// No more balls than fit loosely on the screen, whatever count an edited save file holds.
inline constexpr int kMaxTitleBalls = 256;

struct gravity_vector {
    double x, y;
};

// Gravity from the tilt: (100 tilt y, -100 tilt x) in plain landscape (orientation 0), the
// opposite in every other orientation. A device without an accelerometer reads no tilt at
// all; its balls fall down the screen as under a tilt of 1 g held upright.
gravity_vector tilt_gravity(pf::Tilt tilt, int orientation);

// The physics world of the balls, walled in on all four sides; the floor lies on top of the
// block row of a screen 1080 high, at the bottom edge otherwise.
class title_physics {
public:
    title_physics();
    // Gravity from the device's tilt now.
    void follow_tilt();
    void step();
    int add_ball(double at_x, double at_y);
    const pf::PhysicsWorld& world() const { return world_; }

private:
    pf::PhysicsWorld world_;
};

// A ball: frame 1 of its image at its body's place, flickering.
class title_ball : public pf::Object {
public:
    title_ball(const title_physics& physics, int body);
    void on_step() override;
    void on_draw() override;

private:
    void follow_body();
    const title_physics& physics_;
    int body_;
};
