// A 2D physics world (Box2D) in screen pixels, y down. Bodies are numbered from 0.
#pragma once
#include <memory>

namespace pf {

class PhysicsWorld {
public:
    // `pixels_per_metre` scales screen pixels into the simulation's metres.
    explicit PhysicsWorld(double pixels_per_metre = 100);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Gravity in pixels per second squared.
    void set_gravity(double gx, double gy);
    // A fixed box centred at (x, y) with half sizes (hw, hh).
    int add_static_box(double x, double y, double hw, double hh);
    // A moving ball.
    int add_ball(double x, double y, double radius, double density, double friction, double restitution);
    void step(double seconds);
    double body_x(int body) const;
    double body_y(int body) const;
    double body_angle(int body) const;  // degrees, counterclockwise on screen
    void set_velocity(int body, double vx, double vy);
    int body_count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
