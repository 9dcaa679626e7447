// The note kinds of a chart line's second field, by name.
// `onpu::kind` stays a plain int: the file's number is kept as read, and a kind the game does
// not know (any other nonzero value) is still loaded and counted, then takes part in no rule.
#pragma once

namespace chart {

namespace note_kind {
inline constexpr int none = 0;          // a line that never becomes a record
inline constexpr int tap = 1;           // its own head image; the new-touch rule when that is on
inline constexpr int wide = 5;          // a head of the shared image, judged by the normal rule
inline constexpr int hidden_node = 6;   // a hold node with no head and no sound
inline constexpr int visible_node = 7;  // a hold node with a thin head of the shared image
}  // namespace note_kind

// Kinds 6 and 7 end a hold segment that begins at their parent (`oya`).
inline bool is_hold_node(int kind) {
    return kind == note_kind::hidden_node || kind == note_kind::visible_node;
}

}  // namespace chart
