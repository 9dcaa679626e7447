// Pointer and key input, sampled once per frame: every query in a frame sees the same values.
// Ten pointer devices: 0 is the mouse or the first finger, 1..9 further fingers.
#pragma once

namespace pf {

inline constexpr int kPointerDevices = 10;

struct PointerState {
    double x = 0, y = 0;  // logical screen coordinates; kept after release
    bool held = false;
    bool pressed = false;   // went down since the previous frame
    bool released = false;  // went up since the previous frame
    // When the last press and the last release happened, in milliseconds of the program clock
    // (current_time_ms), to within a millisecond of the event: earlier than the frame that
    // reports them. 0 before the first.
    double press_ms = 0, release_ms = 0;
};

const PointerState& pointer(int device);  // a device outside 0..9 reads as never touched

// A press or a release as it happened, with its own time; a frame reports those since the
// previous frame in the order they happened (a tap shorter than a frame gives both).
struct PointerEvent {
    int device = 0;
    bool down = false;  // a press; otherwise a release
    double x = 0, y = 0;
    double ms = 0;      // program clock
};
inline constexpr int kMaxPointerEvents = 32;  // a frame keeps the first this many
struct PointerEvents {
    PointerEvent list[kMaxPointerEvents];
    int count = 0;
    const PointerEvent* begin() const { return list; }
    const PointerEvent* end() const { return list + count; }
    void add(const PointerEvent& e) {
        if (count < kMaxPointerEvents) list[count++] = e;
    }
};
const PointerEvents& pointer_events();

enum class Key { Up, Down, Escape, Enter, Backspace, Left, Right };
bool key_pressed(Key k);  // went down this frame
bool key_held(Key k);

// The app sent away: another window took the focus, the window was minimised or hidden, the page
// was hidden, frozen or lost its focus, or the sound was taken by the system. Where the frames
// stop meanwhile (a hidden page), the first frame back is the first to know, and the time since
// the previous frame holds the whole absence: a screen that keeps time treats that frame's gap
// as time that did not pass.
// app_interrupted: the app was sent away since the previous frame (it may be back already).
// app_away: it is still away as this frame was sampled.
bool app_interrupted();
bool app_away();

// When on (the platform's default), a quick second tap would also be reported as a secondary
// click; the game switches it off at boot so that a second tap is one more press and release.
void set_double_tap_detection(bool on);

// Device tilt from an accelerometer in units of g, x to the right and y down the screen as held;
// (0, 0, 0) where there is none. Display orientation: 0 landscape, 1 portrait, 2 landscape
// flipped, 3 portrait flipped.
struct Tilt {
    double x = 0, y = 0, z = 0;
};
Tilt device_tilt();
int display_orientation();

}  // namespace pf
