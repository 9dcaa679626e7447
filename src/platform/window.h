// The window and the logical screen. The game draws into a logical screen W = 1920 wide and H high
// (H follows the window's aspect at start: 1080 for 16:9, 1440 for 4:3); the platform scales it
// into the window with letterboxing and maps pointers back. The overlay layer uses the same
// logical coordinates but is not clipped to the screen: it reaches over the letterbox bars.
#pragma once

namespace pf {

int screen_w();  // W
int screen_h();  // H

int window_width();
int window_height();
bool window_has_focus();
void window_set_size(int w, int h);
void window_set_min_size(int w, int h);
void window_toggle_fullscreen();  // also on F11 and Alt+Enter
bool window_fullscreen();

// The view, drawing surface and overlay follow the window: the display service calls these with
// the window's size after it changes, and the platform re-fits the letterboxed screen.
void view_set_port(int w, int h);
void surface_resize(int w, int h);
void overlay_set_size(int w, int h);

}  // namespace pf
