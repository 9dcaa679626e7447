#include "platform/sdl/pointer_tracker.h"

#include <gtest/gtest.h>

using pf::PointerState;
using pf::kPointerDevices;
using pf::sdl::PointerTracker;

namespace {

struct Sampled {
    PointerState p[kPointerDevices];
};

Sampled sample(PointerTracker& t) {
    Sampled s;
    t.sample(s.p);
    return s;
}

}  // namespace

TEST(PointerTracker, FingersTakeTheLowestFreeDeviceAndKeepIt) {
    PointerTracker t;
    t.finger_down(70, 10, 20);
    t.finger_down(71, 30, 40);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].held && s.p[0].pressed);
    EXPECT_TRUE(s.p[1].held && s.p[1].pressed);
    EXPECT_DOUBLE_EQ(s.p[1].x, 30);

    t.finger_up(70, 12, 22);
    t.finger_move(71, 35, 45);
    s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 12);  // where it was lifted
    EXPECT_TRUE(s.p[1].held && !s.p[1].pressed);
    EXPECT_DOUBLE_EQ(s.p[1].y, 45);

    // Device 0 is free again: the next finger becomes the primary pointer.
    t.finger_down(72, 50, 60);
    s = sample(t);
    EXPECT_TRUE(s.p[0].pressed && s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 50);
    EXPECT_TRUE(s.p[1].held);
}

TEST(PointerTracker, ATapWithinOneFrameIsPressedAndReleasedTogether) {
    PointerTracker t;
    t.finger_down(5, 100, 200);
    t.finger_up(5, 101, 201);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].pressed && s.p[0].released && !s.p[0].held);
    s = sample(t);
    EXPECT_FALSE(s.p[0].pressed || s.p[0].released || s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 101);  // a device that is not held keeps its last position
    EXPECT_DOUBLE_EQ(s.p[0].y, 201);
}

TEST(PointerTracker, ADeviceLiftedThisFrameIsNotHandedToAnotherFinger) {
    PointerTracker t;
    t.finger_down(1, 10, 10);
    sample(t);
    t.finger_up(1, 11, 11);
    t.finger_down(2, 90, 90);
    const Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].pressed);
    EXPECT_DOUBLE_EQ(s.p[0].x, 11);
    EXPECT_TRUE(s.p[1].pressed && s.p[1].held);
}

TEST(PointerTracker, MouseAndFingersShareDeviceZero) {
    PointerTracker t;
    t.mouse_down(10, 10);
    t.finger_down(9, 500, 500);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 10);
    EXPECT_TRUE(s.p[1].held);  // the finger moved up one device
    t.mouse_up(20, 20);
    sample(t);

    // A finger on device 0 wins: the mouse neither presses nor moves it.
    t.finger_up(9, 500, 500);
    t.finger_down(8, 300, 300);
    sample(t);
    t.mouse_move(1, 1);
    t.mouse_down(1, 1);
    s = sample(t);
    EXPECT_FALSE(s.p[0].pressed);
    EXPECT_DOUBLE_EQ(s.p[0].x, 300);
    t.mouse_up(2, 2);  // the up of an ignored press changes nothing either
    s = sample(t);
    EXPECT_TRUE(s.p[0].held && !s.p[0].released);

    // A finger's last position stays when the mouse hovers after it.
    t.finger_up(8, 300, 300);
    sample(t);
    t.mouse_move(42, 43);
    s = sample(t);
    EXPECT_DOUBLE_EQ(s.p[0].x, 300);
    EXPECT_FALSE(s.p[0].held);
}

// A device that is not held keeps its last position: the mouse is taken at its press, while its
// button is held and at its release, never while it hovers.
TEST(PointerTracker, TheMouseMovesDeviceZeroOnlyWhileItsButtonIsHeld) {
    PointerTracker t;
    t.mouse_move(40, 900);
    Sampled s = sample(t);
    EXPECT_DOUBLE_EQ(s.p[0].x, 0);
    EXPECT_DOUBLE_EQ(s.p[0].y, 0);

    t.mouse_down(50, 800);
    s = sample(t);
    EXPECT_DOUBLE_EQ(s.p[0].x, 50);
    EXPECT_DOUBLE_EQ(s.p[0].y, 800);
    t.mouse_move(70, 810);
    s = sample(t);
    EXPECT_TRUE(s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 70);
    EXPECT_DOUBLE_EQ(s.p[0].y, 810);
    t.mouse_up(75, 812);
    s = sample(t);
    EXPECT_TRUE(s.p[0].released);
    EXPECT_DOUBLE_EQ(s.p[0].x, 75);

    t.mouse_move(600, 900);
    t.mouse_move(900, 950);
    s = sample(t);
    EXPECT_FALSE(s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 75);
    EXPECT_DOUBLE_EQ(s.p[0].y, 812);
}

TEST(PointerTracker, AQuickMouseDoubleClickIsTwoPresses) {
    PointerTracker t;
    t.mouse_down(5, 5);
    t.mouse_up(5, 5);
    t.mouse_down(6, 6);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].pressed && s.p[0].released && s.p[0].held);
    t.mouse_up(6, 6);
    s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].pressed);
}

TEST(PointerTracker, TenDevicesAtMostAndUnknownFingersAreIgnored) {
    PointerTracker t;
    for (int id = 0; id < kPointerDevices + 2; ++id) t.finger_down(100 + id, id, id);
    t.finger_down(100, 77, 77);  // a repeated down of a held finger
    t.finger_up(999, 0, 0);
    t.finger_move(998, 0, 0);
    Sampled s = sample(t);
    for (int i = 0; i < kPointerDevices; ++i) {
        EXPECT_TRUE(s.p[i].held) << i;
        EXPECT_DOUBLE_EQ(s.p[i].x, i) << i;
    }
    // The eleventh finger never got a device, so its up frees nothing.
    t.finger_up(100 + kPointerDevices, 0, 0);
    s = sample(t);
    for (int i = 0; i < kPointerDevices; ++i) EXPECT_TRUE(s.p[i].held && !s.p[i].released) << i;
}

TEST(PointerTracker, FocusLossReleasesAndDialogInputIsForgotten) {
    PointerTracker t;
    t.finger_down(1, 10, 10);
    t.mouse_move(3, 3);
    sample(t);
    t.release_all();
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 10);

    t.mouse_down(50, 50);
    t.mouse_up(50, 50);
    t.drop_latches();
    s = sample(t);
    EXPECT_FALSE(s.p[0].pressed || s.p[0].released || s.p[0].held);
}
