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
// Where the window can draw finer than one pixel to a window unit (the browser on a dense
// screen: at most twice), the player may keep it to one, lighter for a slow GPU. Setting it to
// what it is already changes nothing.
bool window_dense_drawing_choice();
void window_set_dense_drawing(bool on);

// The view, drawing surface and overlay follow the window: the display service calls these with
// the window's size after it changes, and the platform re-fits the letterboxed screen.
void view_set_port(int w, int h);
void surface_resize(int w, int h);
void overlay_set_size(int w, int h);

}  // namespace pf
