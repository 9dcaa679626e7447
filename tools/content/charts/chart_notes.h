// The chart generator's own note list, before it becomes chart file text.
#pragma once
#include <string>
#include <vector>

#include "chart/note_kind.h"
#include "song_events.h"

namespace content::charts {

enum Difficulty { Easy = 0, Normal = 1, Hard = 2, Ultra = 3 };

// One note line. `parent` is the index of the node a kind-6/7 node continues (-1 for heads);
// the file names parents by id, which the writer assigns in time order.
struct ChartNote {
    chart::NoteKind kind;  // tap, wide, hidden or visible hold node
    double measure;  // an event's measure position
    double ms;       // that event's time
    double pos;      // left edge, lanes 0..16
    double width;    // lanes; pos + width <= 16
    int parent = -1;
};

using NoteList = std::vector<ChartNote>;

// Orders notes by time (heads before the nodes that share their time) and remaps parents.
void sort_by_time(NoteList& notes);

// Touch points each note's moment asks for: the notes of that time plus the holds under way.
std::vector<int> touches_at_notes(const NoteList& notes);

// The most touch points the chart asks for at one moment.
int peak_touches(const NoteList& notes);

// Removes the notes marked in `drop` (none of them may be a parent) and remaps parents.
void drop_notes(NoteList& notes, const std::vector<bool>& drop);

// Chart file text: tempo headers from the score, then one note line per note.
std::string chart_text(const SongScore& score, const NoteList& notes);

}  // namespace content::charts
