// How hard a chart is: its density and patterns, and the whole-number level shown for it.
#pragma once
#include "chart_notes.h"

namespace content::charts {

struct ChartStats {
    int notes = 0;            // every note line, hold nodes included: what the score counts
    double nps = 0;           // notes per second from the first note to the last
    double peak_nps = 0;      // the densest five seconds
    double chord_share = 0;   // moments that take two or more touch points
    double hold_tap_share = 0;  // notes played while a hold is under way
    double slide_share = 0;   // heads that start a slide
    double lanes_per_s = 0;   // how fast the hands travel between the notes they play
    int level = 0;
};

ChartStats chart_stats(const NoteList& notes);

}  // namespace content::charts
