// The machine's side of the system services, as SDL and the C library give them.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/input.h"

#include "platform/system.h"

namespace pf::sdl {

// The two-letter code of a locale's language ("ja_JP" and "JA" give "ja"); "en" when there is none
// or when the language is not named by two letters.
std::string two_letter_language(const char* language);
// The user's first preferred language, or "en".
std::string preferred_language();
LocalTime local_time_now();
// The per-user folder for the save file, with a trailing slash; made when missing. Empty when no
// folder can be made: the game then plays without saving.
// The desktop's save folder.
std::string preference_dir();

// SDL's gravity in m/s² with y toward the top of the device as the game's tilt: g, y down the
// screen.
Tilt tilt_from_gravity(const float v[3]);
// The orientation of the window's display: 0 landscape (or unknown), 1 portrait, 2 landscape
// flipped, 3 portrait flipped.
int display_orientation(SDL_Window* window);
// Whether touch-synthesised mouse events are made (a second quick tap would be a double click).
void set_double_tap_detection(bool on);

}  // namespace pf::sdl
