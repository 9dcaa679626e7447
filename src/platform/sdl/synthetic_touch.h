// Touch events made by a program instead of a screen: scripted players (the real-window tests,
// the soak run) put them into SDL's queue, and the game takes them as a touch screen's.
#pragma once
#include <SDL.h>

namespace pf::sdl {

// A finger event (SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP) at a point of the logical
// screen, mapped through the window's letterbox. From the game's thread.
void push_touch(Uint32 type, SDL_FingerID finger, double x, double y);
// The same event, made but not pushed: another thread may push it at the moment it should
// happen (SDL_PushEvent may be called from any thread). From the game's thread.
SDL_Event touch_event(Uint32 type, SDL_FingerID finger, double x, double y);

}  // namespace pf::sdl
