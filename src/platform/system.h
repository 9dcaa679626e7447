// System services: clocks, dialogs, locale, the log.
#pragma once
#include <string>
#include <string_view>

namespace pf {

// Milliseconds since the program started (virtual in the headless backend).
double current_time_ms();

struct LocalTime {
    int year, month, day, hour, minute, second;
};
LocalTime local_time();

// The system's language as a two-letter code ("ja", "zh", "en", ...); "en" when unknown.
std::string os_language();
// The language the game speaks to the player ("ja", "zh", "en"), as the game last set it, for
// the few texts the platform words itself (a page's messages about its storage); the system's
// until the game has set one.
void set_game_language(std::string_view code);
std::string game_language();

// A modal message box; the text is also printed on standard error.
void show_message(std::string_view text);

// A modal text dialog drawn by the game (IME composition shown): returns the entered text, or
// `initial` when the player dismisses it. Runs its own event loop until answered.
std::string get_string(std::string_view prompt, std::string_view initial);
// True once the player has asked the program to quit (closed the window), also during a dialog:
// a loop that asks again until it gets an answer stops on it.
bool quit_requested();

// Frames per second achieved over the last second, and the rate the frame's work would allow
// (1 / the time the last frame's work took).
double fps();
double fps_real();

// A log line on standard error: "tessoria: <text>".
void log(std::string_view text);

}  // namespace pf
