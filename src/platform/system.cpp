#include "platform/system.h"

#include <algorithm>
#include <deque>
#include <iostream>

#include "platform/backend.h"

namespace pf {

namespace {
// Start times of the frames of the last second, for the achieved rate.
std::deque<double> recent_frame_starts;
double last_work_ms = 1000.0 / 60;
std::string chosen_language;
}  // namespace

double current_time_ms() { return backend().now_ms(); }
LocalTime local_time() { return backend().local_time(); }
std::string os_language() { return backend().os_language(); }
void set_game_language(std::string_view code) { chosen_language = code; }
std::string game_language() { return chosen_language.empty() ? os_language() : chosen_language; }

void show_message(std::string_view text) {
    // Printed as well: a message box cannot always be shown (no display, no dialog helper).
    std::cerr << "tessoria: " << text << '\n';
    backend().show_message(text);
}

bool quit_requested() { return backend().quit_requested(); }

void log(std::string_view text) { std::cerr << "tessoria: " << text << '\n'; }

void stats_frame(double frame_start_ms, double work_ms) {
    // A clock that starts again (a new headless session) starts the count again.
    if (!recent_frame_starts.empty() && frame_start_ms < recent_frame_starts.back()) recent_frame_starts.clear();
    recent_frame_starts.push_back(frame_start_ms);
    while (recent_frame_starts.front() <= frame_start_ms - 1000.0) recent_frame_starts.pop_front();
    last_work_ms = work_ms;
}

double fps() { return static_cast<double>(recent_frame_starts.size()); }

// A frame whose work took no measurable time reads as 100000 frames per second.
double fps_real() { return 1000.0 / std::max(last_work_ms, 0.01); }

}  // namespace pf
