// The machine's side of the system services, as SDL and the C library give them.
#pragma once
#include <string>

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
std::string preference_dir();

}  // namespace pf::sdl
