// The note kinds of a chart line's second field, by name.
// `NoteKind` keeps the file's number as read: a kind the game does not know (any other nonzero
// value) is still loaded and counted, then takes part in no rule. It is a type of its own, so a
// note's kind is set only from a name or the chart reader's explicit conversion; it compares
// with the file's numbers as they are written (tests and tools check charts by them).
#pragma once

namespace chart {

namespace note_kind {
enum NoteKind : int {
    none = 0,          // a line that never becomes a record
    tap = 1,           // its own head image; the new-touch rule when that is on
    wide = 5,          // a head of the shared image, judged by the normal rule
    hidden_node = 6,   // a hold node with no head and no sound
    visible_node = 7,  // a hold node with a thin head of the shared image
};
}  // namespace note_kind
using note_kind::NoteKind;

// Kinds 6 and 7 end a hold segment that begins at their parent (`oya`).
inline bool is_hold_node(NoteKind kind) {
    return kind == note_kind::hidden_node || kind == note_kind::visible_node;
}

}  // namespace chart
