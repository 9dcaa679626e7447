// What the browser journey measures of the game while it plays, from the game's own state: the
// frame rate on the play screen, the song clock against the audible track position, and the
// WebAssembly memory.
#pragma once
#include <string>
#include <vector>

namespace journey {

struct Figures {
    std::vector<double> play_frame_ms;  // every frame's length while a song's clock runs
    // Song clock − (audible position − offset), per update, the two at the same moment: the clock
    // as this frame's update set it, run on to the reading of the position.
    std::vector<double> clock_error_ms;
    int clock_corrections = 0;          // updates after the first second that moved the clock
    std::vector<double> hit_offset_ms;  // song clock − note time in the update that hit it
    std::vector<std::string> misses;    // the notes missed, as "kind k at t ms, lanes p+w"
    // Of those, the ones the frames left a player unsure of (../e2e_journey/note_windows.h):
    // fewer than three updates in the window, or updates around it too far apart.
    int unplayable_misses = 0;
    double memory_peak_bytes = 0;       // the WebAssembly memory (it only grows)
    double heap_in_use_peak_bytes = 0;  // what malloc had handed out, at its most

    // "name": value pairs for the driver's report, as JSON members.
    std::string json() const;
};

Figures& figures();

// Once per frame from the player: memory, and on a running play a probe of the clock.
void measure_frame();

}  // namespace journey
