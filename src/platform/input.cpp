/*
 * Keeps one sampled input frame and answers pointer, key and interruption queries from it, so
 * answers change only when input_install replaces it whole. Double-tap detection, tilt and
 * orientation go straight to the backend.
 */
#include "platform/input.h"

#include "platform/backend.h"

namespace pf {

namespace {
InputFrame sampled;

int key_index(Key k) { return static_cast<int>(k); }
}  // namespace

void input_install(const InputFrame& frame) { sampled = frame; }

const PointerState& pointer(int device) {
    // Static, so the reference returned for device -1 or 10 stays valid.
    static const PointerState untouched;
    if (device < 0 || device >= kPointerDevices) return untouched;
    return sampled.pointers[device];
}

const PointerEvents& pointer_events() { return sampled.events; }

bool key_pressed(Key k) { return sampled.key_pressed[key_index(k)]; }
bool key_held(Key k) { return sampled.key_held[key_index(k)]; }

bool app_interrupted() { return sampled.interrupted; }
bool app_away() { return sampled.away; }

void set_double_tap_detection(bool on) { backend().set_double_tap_detection(on); }
Tilt device_tilt() { return backend().device_tilt(); }
int display_orientation() { return backend().display_orientation(); }

}  // namespace pf
