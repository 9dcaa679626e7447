/*
 * Turns a WindowStyle into an SDL window with a GL context and picks how frames are paced. open()
 * must succeed before the other calls, since they hand the window to SDL. The style it stores
 * later decides which size is reported and whether size requests take effect. Focus and fullscreen
 * are asked of SDL on each call, so no copy can go stale.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system.h"

namespace pf::sdl {

namespace {

// 80 % of the usable display area, at 16:9, never below the minimum size.
void fitted_size(int display, int& w, int& h) {
    // These values stand when neither display query succeeds.
    SDL_Rect usable{0, 0, 1920, 1080};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    // The tighter side wins: for a usable 1920 by 1040, width allows 1536 and height 1479.1,
    // giving 1479 by 832.
    const double fit_w = std::min(usable.w * 0.8, usable.h * 0.8 * 16.0 / 9.0);
    w = std::max(kMinWindowW, static_cast<int>(std::lround(fit_w)));
    h = std::max(kMinWindowH, static_cast<int>(std::lround(w * 9.0 / 16.0)));
}

}  // namespace

Window::~Window() { close(); }

bool Window::open(const char* title, const WindowStyle& style) {
    // Stored first, because set_min_size() and choose_swap_interval() below read it.
    style_ = style;
    // SDL reads the GL attributes when it makes the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, style.gl_major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, style.gl_minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, style.gl_profile);
    if (style.single_sampled) SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    const Uint32 kFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (style.high_density ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    int w = kMinWindowW, h = kMinWindowH;
    fitted_size(0, w, h);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, kFlags);
    if (!window_) {
        log(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    set_min_size(kMinWindowW, kMinWindowH);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log(std::string("cannot create the OpenGL context: ") + SDL_GetError());
        // Destroys the window already made, so a failed open leaves both handles null.
        close();
        return false;
    }
    choose_swap_interval();
    return true;
}

void Window::choose_swap_interval() {
    if (style_.host_paced) {
        vsync_ = true;
        return;
    }
    SDL_DisplayMode mode{};
    // A failed look-up returns a negative index; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // The rate is a whole number, so a 59.94 Hz display may read 59.
    const bool at_60 = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 59 &&
                       mode.refresh_rate <= 61;
    // Some drivers (GLX under Xvfb) refuse a swap interval; the frame limiter paces then.
    vsync_ = at_60 && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
}

void Window::close() {
    // The context goes before its window, and the nulled handles make a second close, such as the
    // destructor's, harmless.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::size(int& w, int& h) const {
    if (style_.high_density)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else
        SDL_GetWindowSize(window_, &w, &h);
}

double Window::pixel_ratio() const {
    if (!style_.high_density) return 1.0;
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return w > 0 ? double(dw) / w : 1.0;
}

bool Window::has_focus() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

// Where the host sizes the window, a smaller one is letterboxed like any other size.
void Window::set_size(int w, int h) {
    if (!style_.host_sized && !fullscreen()) SDL_SetWindowSize(window_, w, h);
}

void Window::set_min_size(int w, int h) {
    if (!style_.host_sized) SDL_SetWindowMinimumSize(window_, w, h);
}

void Window::toggle_fullscreen() {
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

bool Window::fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so a nonzero test covers both modes.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

}  // namespace pf::sdl
