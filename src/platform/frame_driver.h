// One frame of the game, the same on every backend: while the game's dialog stands, a frame of
// the dialog alone (the world gets no input and holds still); otherwise the input sampled and
// installed, the world's frame (its phases, then a screen switch or restart), and, when the world
// asked for a dialog in it, the dialog's first frame drawn over it. Then the frame-rate figures.
// The backends keep what is theirs around it: pacing and presenting, the page's frame gate, the
// virtual clock.
#pragma once

namespace pf {

class Backend;

enum class FrameEnd {
    shown,  // a frame was drawn, ready to present
    quit,   // the player asked to quit before it ran: nothing was drawn
};

// `work_ms`, when not negative, is the time the frame's work is counted as taking (a virtual
// clock measures none); else it is measured on the backend's clock.
FrameEnd drive_frame(Backend& b, double work_ms = -1);

}  // namespace pf
