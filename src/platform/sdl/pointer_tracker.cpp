/*
 * Mouse and finger calls find their slot through free_for or held_by_finger, and presses and
 * releases then go through press and release, which update the slot's state and add the event to
 * events_. sample copies both out and clears the latches, which also makes slots lifted since the
 * last sample free to other owners.
 */
#include "platform/sdl/pointer_tracker.h"

namespace pf::sdl {

// If finger 7 taps and lifts between two samples, its latches stay set: finger 8 is refused this
// slot until they are cleared, while finger 7 coming down again gets it back.
bool PointerTracker::free_for(const Slot& s, Owner owner, std::int64_t finger) const {
    if (s.state.held) return false;
    const bool latched = s.state.pressed || s.state.released;
    return !latched || (s.owner == owner && (owner == Owner::Mouse || s.finger == finger));
}

PointerTracker::Slot* PointerTracker::held_by_finger(std::int64_t id) {
    for (Slot& s : slots_)
        if (s.state.held && s.owner == Owner::Finger && s.finger == id) return &s;
    return nullptr;
}

void PointerTracker::press(Slot& s, Owner owner, std::int64_t finger, double x, double y, double ms) {
    s.owner = owner;
    s.finger = finger;
    s.state.x = x;
    s.state.y = y;
    s.state.held = true;
    s.state.pressed = true;
    s.state.press_ms = ms;
    // The device number is the slot's offset in slots_, so s must refer to an element of that
    // array, not a copy.
    events_.add({static_cast<int>(&s - slots_), true, x, y, ms});
}

void PointerTracker::release(Slot& s, double x, double y, double ms) {
    s.state.x = x;
    s.state.y = y;
    s.state.held = false;
    s.state.released = true;
    s.state.release_ms = ms;
    events_.add({static_cast<int>(&s - slots_), false, x, y, ms});
}

void PointerTracker::mouse_move(double x, double y) {
    Slot& s = slots_[0];
    // Only a held button drags the device. A hovering mouse is not touching: device 0 keeps
    // its last position, as a lifted finger's does, so a sweep with the button up is no touch.
    if (s.owner != Owner::Mouse || !s.state.held) return;
    s.state.x = x;
    s.state.y = y;
}

void PointerTracker::mouse_down(double x, double y, double ms) {
    Slot& s = slots_[0];
    if (free_for(s, Owner::Mouse, 0)) press(s, Owner::Mouse, 0, x, y, ms);
}

void PointerTracker::mouse_up(double x, double y, double ms) {
    Slot& s = slots_[0];
    if (s.state.held && s.owner == Owner::Mouse) release(s, x, y, ms);
}

void PointerTracker::finger_down(std::int64_t id, double x, double y, double ms) {
    // A repeated down for a held finger would otherwise take a second slot, and the next up would
    // release only the first.
    if (held_by_finger(id)) return;
    // When no slot is free the finger gets no device, and its later moves and up find nothing to
    // change.
    for (Slot& s : slots_)
        if (free_for(s, Owner::Finger, id)) {
            press(s, Owner::Finger, id, x, y, ms);
            return;
        }
}

void PointerTracker::finger_move(std::int64_t id, double x, double y) {
    if (Slot* s = held_by_finger(id)) {
        s->state.x = x;
        s->state.y = y;
    }
}

void PointerTracker::finger_up(std::int64_t id, double x, double y, double ms) {
    if (Slot* s = held_by_finger(id)) release(*s, x, y, ms);
}

void PointerTracker::release_all(double ms) {
    for (Slot& s : slots_)
        if (s.state.held) release(s, s.state.x, s.state.y, ms);
}

void PointerTracker::sample(PointerState (&out)[kPointerDevices], PointerEvents& events) {
    for (int i = 0; i < kPointerDevices; ++i) out[i] = slots_[i].state;
    events = events_;
    // Held flags and positions survive this, so a finger still down reads as held, but not
    // pressed, in the next sample.
    drop_latches();
}

void PointerTracker::drop_latches() {
    for (Slot& s : slots_) s.state.pressed = s.state.released = false;
    events_.count = 0;
}

}  // namespace pf::sdl
