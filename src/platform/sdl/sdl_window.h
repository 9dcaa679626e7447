// The game's one window with its GL context, and how frames are presented: on the desktop with
// an OpenGL 3.3 core context, with vsync where it works and the display runs at 60 Hz, otherwise
// the caller paces the frames. A host that sizes and paces the window itself (a page's canvas)
// says so in its style.
#pragma once
#include <SDL.h>

namespace pf::sdl {

inline constexpr int kMinWindowW = 960;
inline constexpr int kMinWindowH = 540;

// How the window is made and who decides its size and pace. The defaults are the desktop's.
struct WindowStyle {
    int gl_major = 3, gl_minor = 3;
    int gl_profile = SDL_GL_CONTEXT_PROFILE_CORE;
    // No multisampling: on a phone it multiplies the pixels a frame shades.
    bool single_sampled = false;
    // Made at the display's pixel density: the size is the drawable's, and window coordinates
    // are multiplied by pixel_ratio() to reach it.
    bool high_density = false;
    // The host sizes the window (the game's size requests do nothing) and shows one frame per
    // display refresh itself.
    bool host_sized = false;
    bool host_paced = false;
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Opens a resizable window sized to the display (80 % of its usable area at 16:9, at least
    // the minimum size) with a current GL context. False, with a log line, when it fails.
    bool open(const char* title, const WindowStyle& style = {});
    void close();

    SDL_Window* handle() const { return window_; }
    // The window's size in framebuffer pixels, the one space of the display service. Made
    // without high-density scaling (the desktop), window coordinates are pixels; with it (a
    // page's canvas at the device pixel ratio), mouse coordinates are multiplied by pixel_ratio().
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

    WindowStyle style_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace pf::sdl
