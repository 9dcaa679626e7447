#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "chart/decimal.h"
#include "chart/hold_links.h"
#include "chart/note_fit.h"
#include "chart/note_kind.h"
#include "chart/note_line.h"

namespace chart {
namespace {

constexpr const char* kFieldNames[kNoteFields] = {"id",    "kind", "ichi", "pos",
                                                   "width", "up",   "oya"};

bool is_header(const std::string& line) { return !line.empty() && line.front() == '#'; }

// A field's text for a message, cut short so that a huge field cannot flood a report.
std::string quoted(std::string_view text) {
    constexpr size_t kShown = 24;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

// One note line as a record, or nothing for a kind-0 line and for a line that cannot be read
// (reported).
std::optional<onpu> read_note(std::string_view line, int line_no, const TempoMap& tempo,
                              std::vector<problem>& problems) {
    auto report = [&](std::string message) {
        problems.push_back({line_no, std::move(message) + "; the line is skipped"});
        return std::nullopt;
    };
    const NoteFields fields = scan_note_fields(line);
    if (fields.status == NoteFields::Status::unclosed)
        return report("\"<\" without \">\" after it");
    if (fields.status == NoteFields::Status::too_few)
        return report(line.empty() ? std::string("empty line where a note line needs 7 fields")
                                   : "note line has " + std::to_string(fields.count) +
                                         " of its 7 fields");
    double value[kNoteFields];
    for (int f = 0; f < kNoteFields; ++f) {
        const std::optional<double> v = read_decimal(fields.text[f]);
        if (!v)
            return report("field " + std::to_string(f + 1) + " (" + kFieldNames[f] + ") " +
                          quoted(fields.text[f]) + " is not a number");
        value[f] = *v;
    }
    const double kind = value[1];
    if (kind != std::trunc(kind) || std::abs(kind) > std::numeric_limits<int>::max())
        return report("kind " + quoted(fields.text[1]) + " is not a whole number");
    if (kind == 0) return std::nullopt;  // note_kind::none

    onpu note;
    note.id = value[0];
    note.kind = static_cast<NoteKind>(static_cast<int>(kind));
    note.ichi = value[2];
    note.ms = tempo.current_ss_to_realtime(note.ichi) * 1000;
    note.pos = value[3];
    note.width = value[4];
    note.up = value[5];
    note.oya = value[6];
    if (!std::isfinite(note.ms)) return report("the note's time is out of range");
    NoteFit fit = fit_note(note);
    if (!fit.problem.empty()) problems.push_back({line_no, std::move(fit.problem)});
    if (!fit.keep) return std::nullopt;
    return note;
}

}  // namespace

Chart load_chart(const std::vector<std::string>& lines) {
    Chart chart;
    // Header lines apply wherever they stand, so they all go in before any note is timed.
    for (size_t k = 0; k < lines.size(); ++k)
        if (is_header(lines[k]))
            chart.tempo.apply_header_line(lines[k], static_cast<int>(k + 1), chart.problems);
    chart.tempo.beat_to_realtime(chart.problems);

    std::vector<onpu> notes;
    std::vector<int> note_lines;
    notes.reserve(lines.size());
    note_lines.reserve(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        if (is_header(lines[k])) continue;
        const int line_no = static_cast<int>(k + 1);
        if (auto note = read_note(lines[k], line_no, chart.tempo, chart.problems)) {
            notes.push_back(*note);
            note_lines.push_back(line_no);
        }
    }

    // By time, ties in file order: the same order as sinking each new record past later ones.
    // The keys are sorted beside their indices so that the sort reads contiguous memory.
    struct Key {
        double ms;
        int index;
    };
    std::vector<Key> order(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) order[i] = {notes[i].ms, static_cast<int>(i)};
    std::stable_sort(order.begin(), order.end(), [](const Key& a, const Key& b) { return a.ms < b.ms; });
    chart.notes.reserve(notes.size());
    std::vector<int> table_lines;
    table_lines.reserve(notes.size());
    for (const Key& k : order) {
        chart.notes.push_back(notes[k.index]);
        table_lines.push_back(note_lines[k.index]);
    }

    oya_narabi(chart.notes, table_lines, chart.problems);
    std::stable_sort(chart.problems.begin(), chart.problems.end(),
                     [](const problem& a, const problem& b) { return a.line < b.line; });
    return chart;
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

int oya(const std::vector<onpu>& notes, int i) {
    int p = static_cast<int>(notes[i].oya);
    // A loaded table has no loops; the bound only keeps a hand-built one from hanging.
    for (size_t steps = 0; steps < notes.size() && is_hold_node(notes[p].kind); ++steps)
        p = static_cast<int>(notes[p].oya);
    return p;
}

}  // namespace chart
