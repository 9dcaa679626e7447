/*
 * Header lines fill the tempo columns one entry at a time, each value kept beside the number of
 * the line that set it, where 0 marks an entry no line gave. beat_to_realtime then repairs the
 * columns in place and sums the length of each span into BPM_REALTIME, and current_ss_to_realtime
 * interpolates inside one span. The build has to come after the last header line and before the
 * first lookup, because a lookup reads the finished columns.
 */
#include "chart/tempo_map.h"

#include <algorithm>

#include "chart/decimal.h"

namespace chart {
namespace {

// Removes the first occurrence of `what`, wherever it stands.
void erase_first(std::string& text, std::string_view what) {
    if (const size_t at = text.find(what); at != std::string::npos) text.erase(at, what.size());
}

// Stores an entry's value at its index, growing the arrays up to the index.
void set_entry(std::vector<double>& values, std::vector<int>& lines, int index, double value,
               int line_no) {
    // A gap left by the growth keeps line number 0, which the build takes as a missing entry. Both
    // vectors grow together, so one size test covers them.
    if (values.size() <= static_cast<size_t>(index)) {
        values.resize(index + 1, 0);
        lines.resize(index + 1, 0);
    }
    values[index] = value;
    lines[index] = line_no;
}

std::string entry_text(int i) { return "tempo entry " + std::to_string(i); }

}  // namespace

std::optional<int> get_index(std::string_view text) {
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    // A "]" before the "[" would make the length below wrap around, as it is unsigned.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    return read_whole(text.substr(open + 1, close - open - 1), 0, kMaxTempoEntries);
}

void TempoMap::apply_header_line(std::string_view line, int line_no,
                                 std::vector<problem>& problems) {
    std::string text(line);
    erase_first(text, "#");
    erase_first(text, ";");
    // A view into text, so text must not change from here on; the branches that strip their key do
    // it on a copy.
    const std::string_view t = text;
    auto report = [&](std::string message) { problems.push_back({line_no, std::move(message)}); };

    if (t.starts_with("OFFSET")) {
        std::string value = text;
        erase_first(value, "OFFSET=");
        if (const auto v = read_decimal(value)) OFFSET = *v;
        else report("OFFSET is not a number");
    }
    if (t.starts_with("BPM_NUMBER")) {
        std::string value = text;
        erase_first(value, "BPM_NUMBER=");
        if (const auto v = read_whole(value, 1, kMaxTempoEntries)) {
            BPM_NUMBER = *v;
            bpm_number_line = line_no;
        } else {
            report("BPM_NUMBER must be a whole number from 1 to " +
                   std::to_string(kMaxTempoEntries));
        }
    }
    if (t.starts_with("BEAT")) {
        std::string value = text;
        erase_first(value, "BEAT=");
        if (const auto v = read_decimal(value)) BEAT = *v;
        else report("BEAT is not a number");
    }
    // The bracket keeps BPM_NUMBER and BPMS lines out of the tempo column.
    const bool is_bpm = t.starts_with("BPM[");
    const bool is_bpms = t.starts_with("BPMS");
    if (!is_bpm && !is_bpms) return;
    const char* key = is_bpm ? "BPM" : "BPMS";
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return report(std::string(key) + " line has no \"=\"");
    const std::optional<int> index = get_index(t);
    if (!index)
        return report("tempo entry index must be a whole number from 0 to " +
                      std::to_string(kMaxTempoEntries));
    const std::optional<double> value = read_decimal(t.substr(eq + 1));
    if (!value) return report(std::string(key) + " is not a number");
    if (is_bpm) set_entry(BPM, bpm_line, *index, *value, line_no);
    else set_entry(BPMS, bpms_line, *index, *value, line_no);
}

void TempoMap::beat_to_realtime(std::vector<problem>& problems) {
    const int n = BPM_NUMBER;
    // Entries above BPM_NUMBER take no part; the one at BPM_NUMBER becomes the closing entry.
    BPM.resize(n + 1, 0);
    BPMS.resize(n + 1, 0);
    bpm_line.resize(n + 1, 0);
    bpms_line.resize(n + 1, 0);

    // Entries are repaired from the front, so the one before i already holds usable values when i
    // copies them. Entry 0 may lack both lines, as its defaults stand.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && bpm_line[i] == 0) {
            problems.push_back({bpm_number_line, entry_text(i) + " has no BPM line"});
            BPM[i] = BPM[i - 1];
        } else if (!(BPM[i] > 0)) {
            problems.push_back({bpm_line[i], entry_text(i) + " has a tempo of 0 or below"});
            BPM[i] = i > 0 ? BPM[i - 1] : 120;
        }
        if (i > 0 && bpms_line[i] == 0) {
            problems.push_back({bpm_number_line, entry_text(i) + " has no BPMS line"});
            BPMS[i] = BPMS[i - 1];
        } else if (BPMS[i] >= kEndPosition) {
            problems.push_back({bpms_line[i], entry_text(i) + " starts at or beyond 500"});
            BPMS[i] = kEndPosition;
        } else if (i > 0 && BPMS[i] <= BPMS[i - 1]) {
            problems.push_back(
                {bpms_line[i], entry_text(i) + " does not start after the entry before it"});
            BPMS[i] = BPMS[i - 1];
        }
    }
    BPM[n] = 120;
    BPMS[n] = kEndPosition;

    // A span lasts its measures * 60 / tempo * 4 * BEAT seconds. With OFFSET 0.5, BEAT 1, tempo
    // 120 from position 0 and 150 from 8, entry 1 starts at 0.5 + 8 * 2 = 16.5.
    BPM_REALTIME.assign(n + 1, 0);
    BPM_REALTIME[0] = OFFSET;
    for (int i = 1; i <= n; ++i)
        BPM_REALTIME[i] =
            BPM_REALTIME[i - 1] + (BPMS[i] - BPMS[i - 1]) * 60 / BPM[i - 1] * 4 * BEAT;
}

double TempoMap::current_ss_to_realtime(double x) const {
    // Positions never fall once built, so the first span holding x is found by bisection.
    const int n = BPM_NUMBER;
    const auto after = std::upper_bound(BPMS.begin(), BPMS.begin() + n + 1, x);
    // Of entries sharing a position this takes the last, so BPMS[i + 1] lies above x and the
    // division below is never by 0. With tempo 150 from position 8 at 16.5 seconds and BEAT 1, x =
    // 9 gives 16.5 + 1.6 = 18.1.
    const int i = static_cast<int>(after - BPMS.begin()) - 1;
    if (i < 0 || i >= n) return 0;
    return BPM_REALTIME[i] +
           (x - BPMS[i]) / (BPMS[i + 1] - BPMS[i]) * (BPM_REALTIME[i + 1] - BPM_REALTIME[i]);
}

}  // namespace chart
