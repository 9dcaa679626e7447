/*
 * Steps small worlds at 60 steps a second and compares positions in pixels, within a tolerance
 * because the integration is approximate. Bodies are addressed by the numbers the add calls
 * return, counted from 0 across static and moving ones.
 */
#include <gtest/gtest.h>

#include "platform/physics.h"

namespace {

TEST(Physics, ABallFallsUnderGravityAndRestsOnAStaticBox) {
    pf::PhysicsWorld world(100);
    world.set_gravity(0, 980);
    const int floor = world.add_static_box(500, 800, 400, 20);  // top at y 780
    const int ball = world.add_ball(500, 100, 20, 1, 0.5, 0);
    EXPECT_EQ(floor, 0);
    EXPECT_EQ(ball, 1);
    EXPECT_EQ(world.body_count(), 2);
    for (int i = 0; i < 15; ++i) world.step(1.0 / 60);
    // A quarter second of free fall: 980 * 0.25^2 / 2 = 30.6 px, give or take the integrator.
    EXPECT_NEAR(world.body_y(ball), 100 + 30.6, 3);
    for (int i = 0; i < 300; ++i) world.step(1.0 / 60);
    // At rest the ball's centre lies one radius above the box: 780 - 20 = 760.
    EXPECT_NEAR(world.body_y(ball), 760, 1.5);
    EXPECT_NEAR(world.body_x(ball), 500, 0.5);
    EXPECT_EQ(world.body_y(floor), 800);
}

TEST(Physics, VelocityIsInPixelsPerSecondAndUnknownBodiesReadZero) {
    pf::PhysicsWorld world(50);
    const int ball = world.add_ball(0, 0, 10, 1, 0, 0);
    world.set_velocity(ball, 120, -60);
    // Sixty steps make one second, so the distance equals the velocity.
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60);
    EXPECT_NEAR(world.body_x(ball), 120, 0.5);
    EXPECT_NEAR(world.body_y(ball), -60, 0.5);
    EXPECT_EQ(world.body_x(7), 0);
    EXPECT_EQ(world.body_angle(-1), 0);
    world.set_velocity(7, 1, 1);  // ignored
}

}  // namespace
