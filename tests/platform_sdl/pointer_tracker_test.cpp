#include "platform/sdl/pointer_tracker.h"

#include <gtest/gtest.h>

#include <initializer_list>

using pf::PointerState;
using pf::kPointerDevices;
using pf::sdl::PointerTracker;

namespace {

struct Sampled {
    PointerState p[kPointerDevices];
    pf::PointerEvents events;
};

Sampled sample(PointerTracker& t) {
    Sampled s;
    t.sample(s.p, s.events);
    return s;
}

struct Expected {
    int device;
    bool down;
    double x, ms;
};

void expect_events(const Sampled& s, std::initializer_list<Expected> want) {
    ASSERT_EQ(s.events.count, static_cast<int>(want.size()));
    int i = 0;
    for (const Expected& w : want) {
        const pf::PointerEvent& e = s.events.list[i++];
        EXPECT_EQ(e.device, w.device) << i;
        EXPECT_EQ(e.down, w.down) << i;
        EXPECT_DOUBLE_EQ(e.x, w.x) << i;
        EXPECT_DOUBLE_EQ(e.ms, w.ms) << i;
    }
}

}  // namespace

TEST(PointerTracker, FingersTakeTheLowestFreeDeviceAndKeepIt) {
    PointerTracker t;
    t.finger_down(70, 10, 20, 0);
    t.finger_down(71, 30, 40, 0);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].held && s.p[0].pressed);
    EXPECT_TRUE(s.p[1].held && s.p[1].pressed);
    EXPECT_DOUBLE_EQ(s.p[1].x, 30);

    t.finger_up(70, 12, 22, 0);
    t.finger_move(71, 35, 45);
    s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 12);  // where it was lifted
    EXPECT_TRUE(s.p[1].held && !s.p[1].pressed);
    EXPECT_DOUBLE_EQ(s.p[1].y, 45);

    // Device 0 is free again: the next finger becomes the primary pointer.
    t.finger_down(72, 50, 60, 0);
    s = sample(t);
    EXPECT_TRUE(s.p[0].pressed && s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 50);
    EXPECT_TRUE(s.p[1].held);
}

TEST(PointerTracker, ATapWithinOneFrameIsPressedAndReleasedTogether) {
    PointerTracker t;
    t.finger_down(5, 100, 200, 0);
    t.finger_up(5, 101, 201, 0);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].pressed && s.p[0].released && !s.p[0].held);
    s = sample(t);
    EXPECT_FALSE(s.p[0].pressed || s.p[0].released || s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 101);  // a device that is not held keeps its last position
    EXPECT_DOUBLE_EQ(s.p[0].y, 201);
}

TEST(PointerTracker, ADeviceLiftedThisFrameIsNotHandedToAnotherFinger) {
    PointerTracker t;
    t.finger_down(1, 10, 10, 0);
    sample(t);
    t.finger_up(1, 11, 11, 0);
    t.finger_down(2, 90, 90, 0);
    const Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].pressed);
    EXPECT_DOUBLE_EQ(s.p[0].x, 11);
    EXPECT_TRUE(s.p[1].pressed && s.p[1].held);
}

TEST(PointerTracker, MouseAndFingersShareDeviceZero) {
    PointerTracker t;
    t.mouse_down(10, 10, 0);
    t.finger_down(9, 500, 500, 0);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 10);
    EXPECT_TRUE(s.p[1].held);  // the finger moved up one device
    t.mouse_up(20, 20, 0);
    sample(t);

    // A finger on device 0 wins: the mouse neither presses nor moves it.
    t.finger_up(9, 500, 500, 0);
    t.finger_down(8, 300, 300, 0);
    sample(t);
    t.mouse_move(1, 1);
    t.mouse_down(1, 1, 0);
    s = sample(t);
    EXPECT_FALSE(s.p[0].pressed);
    EXPECT_DOUBLE_EQ(s.p[0].x, 300);
    t.mouse_up(2, 2, 0);  // the up of an ignored press changes nothing either
    s = sample(t);
    EXPECT_TRUE(s.p[0].held && !s.p[0].released);

    // A finger's last position stays when the mouse hovers after it.
    t.finger_up(8, 300, 300, 0);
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

    t.mouse_down(50, 800, 0);
    s = sample(t);
    EXPECT_DOUBLE_EQ(s.p[0].x, 50);
    EXPECT_DOUBLE_EQ(s.p[0].y, 800);
    t.mouse_move(70, 810);
    s = sample(t);
    EXPECT_TRUE(s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 70);
    EXPECT_DOUBLE_EQ(s.p[0].y, 810);
    t.mouse_up(75, 812, 0);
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
    t.mouse_down(5, 5, 0);
    t.mouse_up(5, 5, 0);
    t.mouse_down(6, 6, 0);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].pressed && s.p[0].released && s.p[0].held);
    t.mouse_up(6, 6, 0);
    s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].pressed);
}

TEST(PointerTracker, TenDevicesAtMostAndUnknownFingersAreIgnored) {
    PointerTracker t;
    for (int id = 0; id < kPointerDevices + 2; ++id) t.finger_down(100 + id, id, id, 0);
    t.finger_down(100, 77, 77, 0);  // a repeated down of a held finger
    t.finger_up(999, 0, 0, 0);
    t.finger_move(998, 0, 0);
    Sampled s = sample(t);
    for (int i = 0; i < kPointerDevices; ++i) {
        EXPECT_TRUE(s.p[i].held) << i;
        EXPECT_DOUBLE_EQ(s.p[i].x, i) << i;
    }
    // The eleventh finger never got a device, so its up frees nothing.
    t.finger_up(100 + kPointerDevices, 0, 0, 0);
    s = sample(t);
    for (int i = 0; i < kPointerDevices; ++i) EXPECT_TRUE(s.p[i].held && !s.p[i].released) << i;
}

TEST(PointerTracker, FocusLossReleasesAndDialogInputIsForgotten) {
    PointerTracker t;
    t.finger_down(1, 10, 10, 0);
    t.mouse_move(3, 3);
    sample(t);
    t.release_all(0);
    Sampled s = sample(t);
    EXPECT_TRUE(s.p[0].released && !s.p[0].held);
    EXPECT_DOUBLE_EQ(s.p[0].x, 10);

    t.mouse_down(50, 50, 0);
    t.mouse_up(50, 50, 0);
    t.drop_latches();
    s = sample(t);
    EXPECT_FALSE(s.p[0].pressed || s.p[0].released || s.p[0].held);
}

TEST(PointerTracker, PressesAndReleasesKeepTheirTimesInTheOrderGiven) {
    PointerTracker t;
    // A tap shorter than a frame, a second finger that stays, and a move that is no event.
    t.finger_down(1, 10, 0, 100.25);
    t.finger_down(2, 20, 0, 101.5);
    t.finger_move(2, 25, 0);
    t.finger_up(1, 11, 0, 103.75);
    Sampled s = sample(t);
    expect_events(s, {{0, true, 10, 100.25}, {1, true, 20, 101.5}, {0, false, 11, 103.75}});
    EXPECT_DOUBLE_EQ(s.p[0].press_ms, 100.25);
    EXPECT_DOUBLE_EQ(s.p[0].release_ms, 103.75);
    EXPECT_DOUBLE_EQ(s.p[1].press_ms, 101.5);
    EXPECT_DOUBLE_EQ(s.p[1].release_ms, 0);

    // The next frame reports only its own; the last times stay with the devices.
    t.finger_up(2, 26, 0, 120);
    s = sample(t);
    expect_events(s, {{1, false, 26, 120}});
    EXPECT_DOUBLE_EQ(s.p[0].press_ms, 100.25);
    EXPECT_DOUBLE_EQ(s.p[1].release_ms, 120);
    s = sample(t);
    expect_events(s, {});
}

TEST(PointerTracker, TwoPressesOfOneDeviceInAFrameAreBothReported) {
    PointerTracker t;
    t.mouse_down(5, 5, 10);
    t.mouse_up(5, 5, 11);
    t.mouse_down(6, 6, 12);
    Sampled s = sample(t);
    expect_events(s, {{0, true, 5, 10}, {0, false, 5, 11}, {0, true, 6, 12}});
    EXPECT_DOUBLE_EQ(s.p[0].press_ms, 12);  // the last press
    EXPECT_DOUBLE_EQ(s.p[0].release_ms, 11);

    // A finger lifted from device 0 within a frame: only that finger may press it again, and
    // another finger's press goes to device 1 with its own time.
    t.mouse_up(6, 6, 13);
    sample(t);
    t.finger_down(7, 1, 0, 20);
    t.finger_up(7, 2, 0, 21);
    t.finger_down(8, 3, 0, 22);
    t.finger_down(7, 4, 0, 23);
    s = sample(t);
    expect_events(s, {{0, true, 1, 20}, {0, false, 2, 21}, {1, true, 3, 22}, {0, true, 4, 23}});
}

TEST(PointerTracker, IgnoredInputGivesNoEventAndDroppedInputIsForgotten) {
    PointerTracker t;
    t.finger_down(1, 10, 0, 1);
    t.mouse_down(50, 0, 2);  // device 0 is the finger's
    t.mouse_up(50, 0, 3);
    t.finger_up(99, 0, 0, 4);  // an unknown finger
    Sampled s = sample(t);
    expect_events(s, {{0, true, 10, 1}});

    t.release_all(30);  // the focus went: the lift is at that moment, where the finger was
    s = sample(t);
    expect_events(s, {{0, false, 10, 30}});
    EXPECT_DOUBLE_EQ(s.p[0].release_ms, 30);

    t.finger_down(2, 5, 0, 40);
    t.drop_latches();
    s = sample(t);
    expect_events(s, {});
    EXPECT_TRUE(s.p[0].held);
}
