// The timing of a play: for each note hit by a fresh press, how early or late the press came.
// A press is fresh for a note when it began inside the note's judged span and within its
// window; a finger held onto a note or slid into it says nothing of the player's timing. The
// press's own time (finer than the frame that reports it) is put on the song clock.
#pragma once
#include <vector>

#include "play/play_state.h"

namespace play {

// Each update before the judgement: where each device's press of this frame began.
void remember_press_points(PlayState& st);

// Note `n` was just hit by `device` (-1: no device, as under AUTOPLAY). Adds the press's song
// time − the note's ms to the play's timing when the press was fresh for the note.
void note_hit_timing(PlayState& st, const chart::onpu& n, int device);

// The song time of a moment of the program clock, on the clock of this update.
double song_time_of(const PlayState& st, double program_ms);

}  // namespace play
