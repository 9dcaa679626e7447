// The tutorial's chart. The tutorial's music plays, lesson by lesson, what the player touches:
// single lead notes for taps, chord stabs for wide notes, long notes for holds and quick runs for
// slides. The chart turns each into its figure, and lets a figure in only once the caption that
// teaches it has appeared, so the lessons come in the captions' order.
#pragma once
#include "chart_notes.h"

namespace content::charts {

NoteList tutorial_chart(const SongScore& score);

}  // namespace content::charts
