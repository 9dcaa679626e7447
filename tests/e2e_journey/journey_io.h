// What a scripted player does to the running game beyond looking at it: fingers on the screen
// and pictures of it. The desktop journey puts SDL events into the game's queue and reads its X
// window (desktop_io.cpp); the browser journey hands both to the page's driver, which touches
// and photographs the page through the browser (../web_journey/page_io.cpp).
#pragma once
#include <SDL.h>

#include <string>

namespace journey {

// A finger event (SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP) at a logical screen point,
// from the game's thread.
void put_finger(Uint32 type, SDL_FingerID finger, double x, double y);
// A picture of the screen as last presented, saved under this name in the picture folder.
void save_screen_picture(const std::string& folder, const std::string& name);
// How long a finger put now takes to reach the first update that sees it, the last frame having
// lasted `frame_ms`.
double input_delay_ms(double frame_ms);

}  // namespace journey
