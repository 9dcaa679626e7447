#include "chart/note_fit.h"

#include <algorithm>
#include <cstdio>

namespace chart {
namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string lanes(double left, double right) { return number(left) + " to " + number(right); }

}  // namespace

NoteFit fit_note(onpu& note) {
    if (!is_known_kind(note.kind))
        return {false, "kind " + std::to_string(note.kind) +
                           " is not a note kind (1, 5, 6 or 7); the line is skipped"};
    // The reader's numbers are finite, so only width and the edges need looking at; the spark
    // rows across a note step through its width, and so must stay within the field's.
    if (!(note.width >= 1))
        return {false, "width " + number(note.width) + " is less than one lane; the line is skipped"};
    const double left = note.pos, right = note.pos + note.width;
    if (right <= 0 || left >= kFieldLanes)
        return {false, "note's lanes " + lanes(left, right) +
                           " lie outside the field's 16 lanes; the line is skipped"};
    if (left >= 0 && right <= kFieldLanes) return {};
    note.pos = std::max(left, 0.0);
    note.width = std::min(right, kFieldLanes) - note.pos;
    return {true, "note's lanes " + lanes(left, right) + " reach past the field's 16 lanes; it is cut to " +
                      lanes(note.pos, note.pos + note.width)};
}

}  // namespace chart
