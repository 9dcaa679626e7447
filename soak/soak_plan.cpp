/*
 * Flattens the song rows into one chart per difficulty above zero, then maps a play number onto
 * that list by division.
 */
#include "soak_plan.h"

#include <algorithm>

namespace soak {

Plan::Plan(const std::vector<catalogue::SongRow>& rows, std::size_t max_charts, bool shortest_first) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int d = 0; d < 4; ++d)
            if (rows[r].song_hard[d] > 0)
                charts_.push_back({static_cast<int>(r), d, rows[r].song_name, rows[r].song_length});
    if (shortest_first)
        std::stable_sort(charts_.begin(), charts_.end(),
                         [](const Chart& a, const Chart& b) { return a.length < b.length; });
    // Cut after the sort, so that with shortest_first the cap keeps the shortest songs.
    if (charts_.size() > max_charts) charts_.resize(max_charts);
}

Play Plan::play(int k) const {
    // With 10 charts, play 23 takes the chart at index 3 under game difficulty 2. The plan must
    // not be empty, as n divides.
    const int n = static_cast<int>(charts_.size());
    return {charts_[static_cast<std::size_t>(k % n)], (k / n) % 3};
}

const char* difficulty_name(int hard) {
    static const char* const names[4] = {"Easy", "Normal", "Hard", "Ultra"};
    return hard >= 0 && hard < 4 ? names[hard] : "?";
}

}  // namespace soak
