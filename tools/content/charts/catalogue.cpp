/*
 * Builds a song's catalogue row by turning each value into text and wrapping it in angle brackets,
 * ending the row with a newline.
 */
#include "catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content::charts {

namespace {

// Whole values print without decimals and others with two, so 128 gives "128" and 127.5 gives
// "127.50".
std::string whole_or_short(double v) {
    char buf[32];
    if (v == std::round(v)) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Brackets would split a field in two; the roster's texts have none, this keeps it so.
std::string field(std::string text) {
    std::replace(text.begin(), text.end(), '<', '(');
    std::replace(text.begin(), text.end(), '>', ')');
    return "<" + text + ">";
}

}  // namespace

std::string bpm_text(const SongScore& score) {
    // The range starts from the first tempo point, so the score must have at least one.
    double lo = score.tempo.front().bpm, hi = lo;
    for (const TempoPoint& t : score.tempo) lo = std::min(lo, t.bpm), hi = std::max(hi, t.bpm);
    return lo == hi ? whole_or_short(lo) : whole_or_short(lo) + "-" + whole_or_short(hi);
}

std::string catalogue_row(const SongScore& score, const std::array<int, 4>& levels) {
    const SongInfo& s = score.info;
    // Length rounds to whole seconds and the preview to hundredths: 12340 ms prints as 12.34, and
    // 12000 ms as plain 12.
    std::string row = field(std::to_string(s.id)) + field(s.title) + field(s.artist) + field(s.keyword) +
                      field(bpm_text(score)) + field(std::to_string(std::lround(score.length_ms / 1000))) +
                      field(whole_or_short(std::round(score.preview_ms / 10) / 100));
    static constexpr const char* kPrefix[] = {"E:", "N:", "H:", "U:"};
    for (int d = 0; d < 4; ++d) row += field(kPrefix[d] + std::to_string(levels[d]));
    return row + "\n";
}

}  // namespace content::charts
