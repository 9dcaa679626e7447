// System services: clocks, dialogs, locale, the log.
#pragma once
#include <optional>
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

// A message box outside the game's dialog (a file the game cannot start without, a page's
// storage); the text is also printed on standard error.
void show_message(std::string_view text);

// The game's dialog, which never stops the frame loop: the game asks, and the dialog stands over
// the game, drawn by the frame loop, until the player has answered; while it stands the world
// gets no input and does not run. Requests wait their turn: a message asked for before a prompt
// stands until the player dismisses it, then the prompt opens.
// A text entry with `prompt` over a field that holds `initial` (IME composition shown).
void ask_text(std::string_view prompt, std::string_view initial);
// A message on the dialog, standing until the player dismisses it; also printed on standard error.
void show_dialog_message(std::string_view text);
// The answer to the last text entry, once, in a frame after the player gave it: the entered text,
// or the entry's `initial` when the player dismissed it. Empty until then.
std::optional<std::string> text_answer();
// Whether a dialog (a text entry or a message) stands or waits its turn.
bool dialog_standing();
// True once the player has asked the program to quit (closed the window).
bool quit_requested();

// Frames per second achieved over the last second, and the rate the frame's work would allow
// (1 / the time the last frame's work took).
double fps();
double fps_real();

// A log line on standard error: "tessoria: <text>".
void log(std::string_view text);

}  // namespace pf
