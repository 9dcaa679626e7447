/*
 * Turns the driver's calls into pointer 0 of the headless session, or into touch events pushed
 * through SDL under one finger id.
 */
#include "finger.h"

#include <SDL.h>

#include "platform/headless.h"
#include "platform/sdl/synthetic_touch.h"

namespace soak {

namespace {

// Down, motion and up carry the same id, because SDL tells the fingers of a touch apart by it.
constexpr SDL_FingerID kFinger = 7000;

void push_finger(Uint32 type, double x, double y) { pf::sdl::push_touch(type, kFinger, x, y); }

}  // namespace

void HeadlessFinger::down(double x, double y) { session_.pointer_down(0, x, y); }
void HeadlessFinger::move(double x, double y) { session_.pointer_move(0, x, y); }
void HeadlessFinger::up(double x, double y) { session_.pointer_up(0, x, y); }

void SdlFinger::down(double x, double y) { push_finger(SDL_FINGERDOWN, x, y); }
void SdlFinger::move(double x, double y) { push_finger(SDL_FINGERMOTION, x, y); }
void SdlFinger::up(double x, double y) { push_finger(SDL_FINGERUP, x, y); }

}  // namespace soak
