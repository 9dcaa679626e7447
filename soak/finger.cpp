#include "finger.h"

#include <SDL.h>

#include "platform/headless.h"
#include "platform/render/frame.h"

namespace soak {

namespace {

constexpr SDL_FingerID kFinger = 7000;

// Maps the logical point through the window's letterbox (an affine map, so two mapped window
// points give its inverse) to the normalised window position a touch event carries.
void push_finger(Uint32 type, double x, double y) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int ww = 1, wh = 1;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    double ax = 0, ay = 0, bx = 0, by = 0;
    pf::render::window_to_logical(0, 0, ax, ay);
    pf::render::window_to_logical(1, 1, bx, by);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = kFinger;
    e.tfinger.x = static_cast<float>((x - ax) / (bx - ax) / ww);
    e.tfinger.y = static_cast<float>((y - ay) / (by - ay) / wh);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = w ? SDL_GetWindowID(w) : 0;
    SDL_PushEvent(&e);
}

}  // namespace

void HeadlessFinger::down(double x, double y) { session_.pointer_down(0, x, y); }
void HeadlessFinger::move(double x, double y) { session_.pointer_move(0, x, y); }
void HeadlessFinger::up(double x, double y) { session_.pointer_up(0, x, y); }

void SdlFinger::down(double x, double y) { push_finger(SDL_FINGERDOWN, x, y); }
void SdlFinger::move(double x, double y) { push_finger(SDL_FINGERMOTION, x, y); }
void SdlFinger::up(double x, double y) { push_finger(SDL_FINGERUP, x, y); }

}  // namespace soak
