// The renderer's side of a frame and its set-up, for the frame loop and the backends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pf::render {

// Set-up with a current OpenGL 3.3 context (sdl) or with no GPU at all (headless: batches are
// built and recorded but not executed). The logical screen is logical_w x logical_h.
bool init_gl(int logical_w, int logical_h, int window_w, int window_h);
bool init_headless(int logical_w, int logical_h, int window_w, int window_h);
void shutdown();

// The window's size in pixels; the logical screen is fitted into it with letterboxing.
void set_window_size(int w, int h);
// Window pixels to logical coordinates (the letterbox mapping, not clamped).
void window_to_logical(double wx, double wy, double& lx, double& ly);

// A frame: the world layer first (the screen background is drawn at once), then the overlay.
void frame_begin();
void overlay_begin();
// Executes the frame: the world letterboxed into the window, the overlay over the whole window.
// The backend presents afterwards.
void frame_end();

// Reads the window's framebuffer after frame_end (RGBA, top row first). False in headless.
bool read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h);
bool save_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h);

}  // namespace pf::render
