/*
 * Builds finger events from logical screen points by undoing the letterbox mapping, and queues
 * them with SDL on request.
 */
#include "platform/sdl/synthetic_touch.h"

#include "platform/render/frame.h"

namespace pf::sdl {

void push_touch(Uint32 type, SDL_FingerID finger, double x, double y) {
    SDL_Event e = touch_event(type, finger, x, y);
    SDL_PushEvent(&e);
}

SDL_Event touch_event(Uint32 type, SDL_FingerID finger, double x, double y) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int ww = 1, wh = 1;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    // The letterbox mapping is affine: two mapped window points give its inverse.
    double ax = 0, ay = 0, bx = 0, by = 0;
    render::window_to_logical(0, 0, ax, ay);
    render::window_to_logical(1, 1, bx, by);
    SDL_Event e{};
    e.type = type;
    // Must differ from SDL_MOUSE_TOUCHID, whose fingers EventInput ignores as copies of the mouse.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // Undoing the mapping gives a window coordinate; dividing by the window size gives SDL's
    // fraction, so 480 of 960 becomes 0.5.
    e.tfinger.x = static_cast<float>((x - ax) / (bx - ax) / ww);
    e.tfinger.y = static_cast<float>((y - ay) / (by - ay) / wh);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = w ? SDL_GetWindowID(w) : 0;
    return e;
}

}  // namespace pf::sdl
