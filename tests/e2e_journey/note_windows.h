// Which missed notes a player could not have been sure of at the frame rate a play got. A touch
// reaches the game an update or two after it is given, and a player times it by the frames seen
// so far: a note is fair to ask of one only when at least three updates fell in its judgement
// window and the updates around it came steadily (none further apart than a third of the
// window). At 19 frames a second or more every note is fair; on a loaded machine the slow
// stretches' notes are excused, so load slows a play but cannot fail it.
#pragma once
#include <vector>

#include "play/play_state.h"

namespace journey {

// `clocks`: the song clock of every update of the play so far, in order, through the first
// update after the note's window (`half_ms` either side of `note_ms`).
bool unplayable(const std::vector<double>& clocks, double note_ms, double half_ms);

// The misses of the play it is shown once per update (the last one, after it has ended).
class NoteWindows {
public:
    void see(const play::PlayState& st, const void* play);
    int misses() const { return misses_; }
    int unplayable_misses() const { return unplayable_; }

private:
    const void* play_ = nullptr;  // the play screen these are of: a new one starts afresh
    std::vector<double> clocks_;
    std::vector<int> results_;
    int misses_ = 0, unplayable_ = 0;
};

}  // namespace journey
