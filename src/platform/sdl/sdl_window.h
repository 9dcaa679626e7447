// The game's one window with its OpenGL 3.3 core context, and how frames are presented: with
// vsync where it works and the display runs at 60 Hz, otherwise the caller paces the frames.
#pragma once
#include <SDL.h>

namespace pf::sdl {

inline constexpr int kMinWindowW = 960;
inline constexpr int kMinWindowH = 540;

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens a resizable window sized to the display (80 % of its usable area at 16:9, at least
    // the minimum size) with a current GL context. False, with a log line, when it fails.
    bool open(const char* title);
    void close();

    SDL_Window* handle() const { return window_; }
    // The window's size in framebuffer pixels, the one space of the display service. On the
    // desktop the window is made without high-density scaling, so window coordinates are pixels;
    // in the browser the canvas has the page's device pixel ratio, and mouse coordinates (in CSS
    // pixels) are multiplied by pixel_ratio().
    void size(int& w, int& h) const;
    double pixel_ratio() const;

    bool has_focus() const;
    void set_size(int w, int h);
    void set_min_size(int w, int h);
    void toggle_fullscreen();
    bool fullscreen() const;

    // Shows the frame drawn since the last present.
    void present();
    // True when presenting waits for the display's vertical blank at 60 Hz.
    bool vsync() const { return vsync_; }

private:
    void choose_swap_interval();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace pf::sdl
