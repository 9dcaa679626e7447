// The canvas's drawing buffer at the ratio the drawing scale chooses (drawing_scale.h): set
// before the window is made, then followed each game frame. A change resizes the canvas through
// SDL's own resize handling, so the game sees an ordinary window resize. The page's figures are
// on Module.tessoriaDrawing: device_ratio, ratio, steps_down, buffer [w, h].
#pragma once

namespace pf::web {

// Before the window is made.
void drawing_buffer_open(double frame_ms);
// Each game frame, at its start time.
void drawing_buffer_frame(double now_ms);
// The player's choice: up to twice the CSS pixels, or once (drawing_scale.h).
void drawing_buffer_dense(bool on);
bool drawing_buffer_can_be_dense();

}  // namespace pf::web
