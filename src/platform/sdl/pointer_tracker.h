// Numbers the mouse and touch fingers onto the ten pointer devices and latches presses and
// releases between two samples, so that a tap shorter than a frame still reads as pressed and
// released in the same frame.
//
// A device that is not held keeps its last position: the mouse moves device 0 only while its
// button is held, and its press and release put it where they happen; hovering moves nothing.
//
// Sharing device 0: the mouse only ever drives device 0, and only while no finger holds it; a
// finger takes the lowest device that is free, so the first finger is device 0 whenever the
// mouse button is up. A device freed during a frame stays reserved for the rest of that frame
// (its release must still be reported with the lifted position), except for its own previous
// owner, so a quick mouse double click reads as two presses.
//
// Presses and releases carry the time they happened (`ms`, program clock): each device keeps
// its last press and release time, and a sample hands over every press and release since the
// previous one in the order they were given.
#pragma once
#include <cstdint>

#include "platform/input.h"

namespace pf::sdl {

class PointerTracker {
public:
    void mouse_move(double x, double y);
    void mouse_down(double x, double y, double ms);
    void mouse_up(double x, double y, double ms);

    // `id` is the touch system's finger id; unknown ids on move and up are ignored.
    void finger_down(std::int64_t id, double x, double y, double ms);
    void finger_move(std::int64_t id, double x, double y);
    void finger_up(std::int64_t id, double x, double y, double ms);

    // Every held device is let go (the window lost the input focus, so its ups may never come).
    void release_all(double ms);

    // Copies the state and the presses and releases since the previous sample, and starts the
    // next interval.
    void sample(PointerState (&out)[kPointerDevices], PointerEvents& events);
    // Forgets presses and releases not yet sampled (input that a modal dialog consumed).
    void drop_latches();

private:
    enum class Owner { None, Mouse, Finger };
    struct Slot {
        PointerState state;
        Owner owner = Owner::None;
        std::int64_t finger = 0;
    };

    bool free_for(const Slot& s, Owner owner, std::int64_t finger) const;
    Slot* held_by_finger(std::int64_t id);
    void press(Slot& s, Owner owner, std::int64_t finger, double x, double y, double ms);
    void release(Slot& s, double x, double y, double ms);

    Slot slots_[kPointerDevices];
    PointerEvents events_;
};

}  // namespace pf::sdl
