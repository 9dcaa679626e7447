// What the play field can hold of a note: a kind the game knows, and lanes within the field.
#pragma once
#include <string>

#include "chart/chart.h"
#include "chart/note_kind.h"

namespace chart {

inline constexpr double kFieldLanes = 16;

// The kinds the play screen draws and judges.
inline bool is_known_kind(NoteKind kind) {
    return kind == note_kind::tap || kind == note_kind::wide || is_hold_node(kind);
}

struct NoteFit {
    bool keep = true;
    std::string problem;  // empty when the note is fine as it stands
};

// Checks a note read from a line (kind not 0). A kind the game does not know, a width below one
// lane and lanes wholly outside the field's 16 make it skipped; lanes reaching past an edge are
// cut to end at it, and the note is kept. Every case but a fitting note gives a problem text.
NoteFit fit_note(onpu& note);

}  // namespace chart
