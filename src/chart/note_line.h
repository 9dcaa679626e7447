// Finding the seven "<...>" fields of a chart note line.
#pragma once
#include <array>
#include <string_view>

namespace chart {

inline constexpr int kNoteFields = 7;  // id, kind, ichi, pos, width, up, oya

struct NoteFields {
    enum class Status { ok, too_few, unclosed };
    Status status = Status::too_few;
    int count = 0;  // fields found, at most kNoteFields
    std::array<std::string_view, kNoteFields> text;  // views into the scanned line
};

// Every "<" but the line's last character opens a field that ends at the first ">" after it;
// the scan goes on right after that "<", so a "<" inside a field opens a further field that
// ends at the same ">". Only the first seven fields count. A "<" with no ">" after it ends the
// scan (status unclosed) when fewer than seven fields have been found.
NoteFields scan_note_fields(std::string_view line);

}  // namespace chart
