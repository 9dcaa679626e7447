/*
 * Collects up to seven bracketed pieces of a note line as views into it, so the line's storage
 * must outlive the result.
 */
#include "chart/note_line.h"

namespace chart {

NoteFields scan_note_fields(std::string_view line) {
    NoteFields fields;
    for (size_t i = 0; i + 1 < line.size() && fields.count < kNoteFields; ++i) {
        if (line[i] != '<') continue;
        const size_t close = line.find('>', i + 1);
        if (close == std::string_view::npos) {
            fields.status = NoteFields::Status::unclosed;
            return fields;
        }
        // An empty field counts too: "<>" stores a view of length 0.
        fields.text[fields.count++] = line.substr(i + 1, close - i - 1);
    }
    fields.status =
        fields.count == kNoteFields ? NoteFields::Status::ok : NoteFields::Status::too_few;
    return fields;
}

}  // namespace chart
