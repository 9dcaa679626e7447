/*
 * Collects timing, clock, judgement and memory figures while the game plays and writes them out as
 * one JSON object. Calls to measure_frame raise the memory peaks and put a ClockProbe on the play
 * screen when it has none. From then on the probe samples the play at each step and appends to the
 * single Figures object, which json() later reduces to percentiles and counts. A new probe starts
 * with empty notes and clocks, while Figures goes on accumulating.
 */
#include "figures.h"

#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../e2e_journey/note_windows.h"
#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "play/game_screen.h"
#include "state/game_state.h"

namespace journey {

namespace {

// Music within the first second may still be corrected onto the track; after it the clock
// must follow the track.
constexpr double kSettleMs = 1000;

// Lives on the play screen and steps after it (it is made later), so it reads the clock that
// this frame's update set.
struct ClockProbe : pf::Object {
    // Program time of the previous counted step; 0 means there is none, so the next step adds no
    // frame time.
    double last_ms = 0;
    double last_clock_ms = 0, last_shindo = 0;  // the last update's program clock and song clock
    std::vector<int> results;  // each note's result as last seen
    std::vector<double> clocks;  // the song clock of every update of the play
    void on_step() override {
        const game_screen* play = pf::world().first<game_screen>();
        if (play && play->st.start_flag == 1) clocks.push_back(play->st.SHINDO);
        // Runs before the early return, so results that change during a pause or fade are still
        // seen.
        if (play) see_judgements(play->st);
        if (!play || play->st.start_flag != 1 || play->st.pause != 0 || play->st.fade_flag != 0) {
            // Forgets the previous step, so that a pause counts neither as one long frame nor as a
            // clock correction.
            last_ms = last_clock_ms = 0;
            return;
        }
        const double now = pf::current_time_ms();
        if (last_ms > 0) figures().play_frame_ms.push_back(now - last_ms);
        last_ms = now;
        const double track_ms = pf::audio_position(play->st.bgm_play) * 1000;
        // Carries the song clock forward from its update to now, the moment the track is read.
        // With SHINDO 5000 set 3 ms ago this is 5003; against a track at 5010 and an offset of 10
        // the error is +3, the clock being ahead.
        const double clock_now = play->st.SHINDO + (now - play->st.clock_ms);
        if (track_ms > kSettleMs && pf::audio_is_playing(play->st.bgm_play)) {
            figures().clock_error_ms.push_back(clock_now - (track_ms - gs().OFFSET_GB));
            // The song clock runs with the program clock unless the drift rule set it again.
            if (last_clock_ms > 0 && std::abs((play->st.SHINDO - last_shindo) - (play->st.clock_ms - last_clock_ms)) > 0.5)
                ++figures().clock_corrections;
            // Kept only for settled samples, so the first one after the start or a pause has
            // nothing to be compared with.
            last_clock_ms = play->st.clock_ms;
            last_shindo = play->st.SHINDO;
        }
    }
    void see_judgements(const play::PlayState& st) {
        // New entries start as pending, so a note already judged when first seen still counts as a
        // change.
        results.resize(static_cast<std::size_t>(st.onpu_cnt), play::kPending);
        for (int i = 0; i < st.onpu_cnt; ++i) {
            const chart::onpu& n = st.onpu[i];
            if (n.result == results[i]) continue;
            // Positive is late: a note at 12000 seen hit at 12018 gives +18.
            if (results[i] == play::kPending && n.result == play::kHit) figures().hit_offset_ms.push_back(st.SHINDO - n.ms);
            if (n.result == play::kMissed) {
                char buf[192];
                const auto in_window = std::count_if(clocks.begin(), clocks.end(), [&n, &st](double c) {
                    return std::abs(c - n.ms) < st.HANTEIms;
                });
                if (unplayable(clocks, n.ms, st.HANTEIms)) ++figures().unplayable_misses;
                // This step's own frame time is not in the list yet, as it is added after the
                // judgements are read; the newest entry belongs to an earlier step.
                const std::vector<double>& frames = figures().play_frame_ms;
                const double last = frames.empty() ? 0 : frames.back();
                const double before = frames.size() < 2 ? 0 : frames[frames.size() - 2];
                std::snprintf(buf, sizeof buf, "kind %d at %.0f ms, lanes %.0f+%.0f, clock %.0f after frames of %.0f and %.0f ms, "
                              "%d updates in its window, fingers",
                              n.kind, n.ms, n.pos, n.width, st.SHINDO, before, last, int(in_window));
                std::string line = buf;
                // Where the held devices lie, in lanes (0 at the field's left edge).
                for (int d = 0; d < 10; ++d) {
                    const pf::PointerState& p = pf::pointer(d);
                    if (!p.held) continue;
                    // The field starts at -800 and a lane is 100 wide, so field x 150 prints as
                    // lane 9.5.
                    std::snprintf(buf, sizeof buf, " %d@%.1f", d, (screen_to_field_x(p.x) + 800) / 100);
                    line += buf;
                }
                figures().misses.push_back(line);
            }
            results[i] = n.result;
        }
    }
};

// Takes the value at index p * n of a sorted copy, so the caller's list stays in time order. Of
// four values, 0.5 picks index 2, and 1.0 would give 4, which is held to 3, the largest. An empty
// list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

std::string member(const char* name, double value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "\"%s\": %.3f", name, value);
    return buf;
}

}  // namespace

Figures& figures() {
    static Figures f;
    return f;
}

void measure_frame() {
    Figures& f = figures();
    // The whole heap the program has reserved; the next figure counts only the bytes in live
    // allocations.
    f.memory_peak_bytes = std::max(f.memory_peak_bytes, double(emscripten_get_heap_size()));
    f.heap_in_use_peak_bytes = std::max(f.heap_in_use_peak_bytes, double(mallinfo().uordblks));
    if (pf::world().first<game_screen>() && !pf::world().first<ClockProbe>()) pf::world().create<ClockProbe>();
}

std::string Figures::json() const {
    // Sizes without signs, so that early and late errors both count in the p99 and maximum; the
    // median is taken from the signed list and shows which way the clock leans.
    std::vector<double> abs_error(clock_error_ms.size());
    std::transform(clock_error_ms.begin(), clock_error_ms.end(), abs_error.begin(), [](double e) { return std::abs(e); });
    double total = 0;
    for (const double ms : play_frame_ms) total += ms;
    // Frames over total time, not a mean of rates: 10, 10 and 40 ms give 3000 / 60 = 50.
    const double fps = total > 0 ? 1000.0 * double(play_frame_ms.size()) / total : 0;
    const double slow_ms = percentile(play_frame_ms, 0.95);
    std::string missed = "[";
    // A length of 1 is the bracket alone, so the first entry gets no comma. Entries are not
    // escaped and must hold no quote or backslash.
    for (const std::string& m : misses) missed += (missed.size() > 1 ? ", \"" : "\"") + m + "\"";
    missed += "]";
    return "{" + member("play_fps", fps) + ", " + member("play_frame_p95_ms", slow_ms) + ", " +
           member("play_frame_max_ms", percentile(play_frame_ms, 1.0)) + ", " +
           member("play_frames", double(play_frame_ms.size())) + ", " +
           member("unplayable_misses", unplayable_misses) + ", " +
           member("clock_error_median_ms", percentile(clock_error_ms, 0.5)) + ", " +
           member("clock_error_p99_ms", percentile(abs_error, 0.99)) + ", " +
           member("clock_error_max_ms", percentile(abs_error, 1.0)) + ", " +
           member("clock_samples", double(abs_error.size())) + ", " +
           member("clock_corrections", double(clock_corrections)) + ", " + member("memory_peak_bytes", memory_peak_bytes) +
           ", " + member("heap_in_use_peak_bytes", heap_in_use_peak_bytes) + ", " +
           member("hit_offset_p05_ms", percentile(hit_offset_ms, 0.05)) + ", " +
           member("hit_offset_median_ms", percentile(hit_offset_ms, 0.5)) + ", " +
           member("hit_offset_p95_ms", percentile(hit_offset_ms, 0.95)) + ", \"misses\": " + missed + "}";
}

}  // namespace journey
