#include "note_windows.h"

#include <algorithm>
#include <cmath>

namespace journey {

bool unplayable(const std::vector<double>& clocks, double note_ms, double half_ms) {
    const auto in_window = [&](double c) { return std::abs(c - note_ms) < half_ms; };
    const auto first = std::find_if(clocks.begin(), clocks.end(), in_window);
    if (std::count_if(clocks.begin(), clocks.end(), in_window) < 3) return true;
    const auto last = std::find_if(clocks.rbegin(), clocks.rend(), in_window).base();  // one past
    // From two updates before the window, by which the touch is given, to its last update. The
    // wait for the update after the window, which judges the miss, takes nothing from a player.
    const auto from = first - std::min<std::ptrdiff_t>(2, first - clocks.begin());
    for (auto c = from + 1; c < last; ++c)
        if (*c - *(c - 1) > 2 * half_ms / 3) return true;
    return false;
}

void NoteWindows::see(const play::PlayState& st, const void* play) {
    if (play != play_) {
        play_ = play;
        clocks_.clear();
        results_.clear();
        misses_ = unplayable_ = 0;
    }
    if (st.start_flag != 1) return;
    if (clocks_.empty() || st.SHINDO != clocks_.back()) clocks_.push_back(st.SHINDO);
    results_.resize(static_cast<std::size_t>(st.onpu_cnt), play::kPending);
    for (int i = 0; i < st.onpu_cnt; ++i) {
        const int r = st.onpu[i].result;
        if (r == results_[i]) continue;
        results_[i] = r;
        if (r != play::kMissed) continue;
        ++misses_;
        if (unplayable(clocks_, st.onpu[i].ms, st.HANTEIms)) ++unplayable_;
    }
}

}  // namespace journey
