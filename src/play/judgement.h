// The judgement of one update: notes hit or missed under the three touch rule sets and AUTOPLAY,
// and hold segments kept alive while touched and broken when released. Runs only while the music
// plays and the game is not paused, with the SHINDO of the update.
#pragma once
#include "play/play_state.h"

namespace play {

// Field x of the centre of a note's lanes, where its popup rises.
double note_centre_x(const chart::onpu& n);

// Judges every note from shindo to the end of the table.
void judge_notes(PlayState& st);

// The hold segment that ends at node i (kind 6 or 7): while it is running, sparks along its span
// every fourth frame if touched, else the node is missed at once.
void judge_hold_segment(PlayState& st, int i);

// A row of sparks on the judgement line from field x `left_x`, every half lane across `lanes`.
void spark_row(PlayState& st, double left_x, double lanes);

}  // namespace play
