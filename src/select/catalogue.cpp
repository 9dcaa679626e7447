/*
 * Turns the lines of the song catalogue into rows. Each line goes through a chain of checks
 * (brackets, field count, id, keyword, repeated id), and the first that fails drops the line with
 * one note. In a line that passes, an unreadable length, preview or level becomes 0 with a note of
 * its own instead of costing the song. The fields stay views into the caller's lines until the row
 * copies them into its strings.
 */
#include "select/catalogue.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "chart/decimal.h"

namespace catalogue {
namespace {

constexpr std::string_view kLevelPrefix[4] = {"E:", "N:", "H:", "U:"};
constexpr const char* kFieldName[kFields] = {"id",     "name",    "artist", "keyword", "BPM",  "length",
                                             "preview", "Easy",    "Normal", "Hard",    "Ultra"};

// Lines are indexed from 0 here but counted from 1 in the notes.
std::string note_for(std::size_t line, std::string_view what) {
    return "line " + std::to_string(line + 1) + ": " + std::string(what);
}

// A number field that does not read as a number counts as 0, and the note says so.
double number_or_zero(std::optional<double> v, int field, std::size_t line, std::vector<std::string>& notes) {
    if (v) return *v;
    notes.push_back(note_for(line, std::string(kFieldName[field]) + " is not a number, read as 0"));
    return 0;
}

// An id as the note shows it: 10001, however the line wrote it.
std::string id_text(double id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", id);
    return buf;
}

}  // namespace

std::optional<std::vector<std::string_view>> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // Where the unclosed "<" stands, or npos between fields; text outside the brackets is passed
    // over.
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '<') {
            if (open != std::string_view::npos) return std::nullopt;
            open = i;
        } else if (line[i] == '>') {
            if (open == std::string_view::npos) return std::nullopt;
            // For "<ab>" open is 0 and i is 3, so the view starts at 1 and is 2 long; "<>" gives
            // an empty field, not a missing one.
            fields.push_back(line.substr(open + 1, i - open - 1));
            open = std::string_view::npos;
        }
    }
    if (open != std::string_view::npos) return std::nullopt;
    return fields;
}

std::optional<double> read_level(std::string_view field, std::string_view prefix) {
    std::string rest(field);
    // A field without the prefix is read as it stands.
    if (const std::size_t at = rest.find(prefix); at != std::string::npos) rest.erase(at, prefix.size());
    const std::optional<double> x = chart::read_decimal(rest);
    if (!x) return std::nullopt;
    // Halves go up, below zero too: 7.5 gives 8 and −2.5 gives −2.
    return std::floor(*x + 0.5);
}

bool keyword_is_safe(std::string_view keyword) {
    if (keyword.empty()) return false;
    if (keyword.find("..") != std::string_view::npos) return false;
    for (const char c : keyword) {
        // Where char is signed, the bytes of non-ASCII text are negative and would fall under
        // 0x20; the cast lets such keywords pass.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::vector<SongRow> parse_catalogue(const std::vector<std::string>& lines, std::vector<std::string>& notes) {
    std::vector<SongRow> rows;
    // Best scores and play counts are kept per id, so a second row with an id would share them.
    std::unordered_map<double, std::size_t> line_of_id;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto fields = split_fields(lines[n]);
        if (!fields) {
            notes.push_back(note_for(n, "brackets do not pair, skipped"));
            continue;
        }
        // Fields beyond the eleventh are ignored.
        if (fields->size() < kFields) {
            notes.push_back(note_for(n, "fewer than eleven fields, skipped"));
            continue;
        }
        const std::vector<std::string_view>& f = *fields;
        const std::optional<double> id = chart::read_decimal(f[0]);
        if (!id) {
            notes.push_back(note_for(n, "the song id is not a number, skipped"));
            continue;
        }
        if (!keyword_is_safe(f[3])) {
            notes.push_back(
                note_for(n, "the keyword \"" + std::string(f[3]) + "\" names no file in the data folder, skipped"));
            continue;
        }
        if (const auto seen = line_of_id.find(*id); seen != line_of_id.end()) {
            notes.push_back(note_for(n, "the song id " + id_text(*id) + " is already used on line " +
                                            std::to_string(seen->second + 1) + ", skipped"));
            continue;
        }
        // Recorded only after every check has passed, so a line dropped for its keyword leaves its
        // id free for a later line.
        line_of_id.emplace(*id, n);
        SongRow row;
        row.song_id = *id;
        row.song_name = f[1];
        row.song_artist = f[2];
        row.song_keyword = f[3];
        row.song_bpm = f[4];
        row.song_length = number_or_zero(chart::read_decimal(f[5]), 5, n, notes);
        row.song_preview = number_or_zero(chart::read_decimal(f[6]), 6, n, notes);
        // Fields 7 to 10 hold the levels in the order of kLevelPrefix, and d is also the
        // difficulty's index in song_hard.
        for (int d = 0; d < 4; ++d)
            row.song_hard[d] = number_or_zero(read_level(f[7 + d], kLevelPrefix[d]), 7 + d, n, notes);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace catalogue
