/*
 * Keeps a record of each finished play and judges the whole run at its end. Records gather in the
 * Report through add, each with its own memory sample; summarise draws the totals out in play
 * order and hands them to judge_memory, which only calculates and prints nothing. The checks in
 * summarise do not stop at the first failure: each prints its own line, so one run can show
 * several, and the last line gives the combined result.
 */
#include "soak_report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "soak_plan.h"

namespace soak {

namespace {
double growth_percent(double first, double last) { return first > 0 ? (last - first) / first * 100 : 0; }
}  // namespace

MemoryVerdict judge_memory(const std::vector<double>& rss_mb, std::size_t round) {
    MemoryVerdict v;
    if (rss_mb.empty()) return v;
    // A round of 0 counts as 1, and a round longer than the run ends at its last play, so
    // base_play - 1 is a valid index. It is set before the early return below because summarise
    // indexes with it even when figures are missing.
    v.base_play = std::clamp<std::size_t>(round, 1, rss_mb.size());
    const double first = rss_mb.front(), base = rss_mb[v.base_play - 1], last = rss_mb.back();
    if (first <= 0 || base <= 0 || last <= 0) return v;
    v.first_round_percent = growth_percent(first, base);
    v.after_round_percent = growth_percent(base, last);
    // With a round of 40 and only 12 plays the base is play 12, nothing follows it, and ok holds
    // unjudged. With a base of 200 MB, a last play at 209 MB is 4.5 % growth and holds; 211 MB is
    // 5.5 % and fails.
    v.judged = rss_mb.size() > v.base_play;
    v.ok = !v.judged || v.after_round_percent <= kMaxGrowthPercent;
    return v;
}

Resident resident_mb() {
    Resident r;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        // A line such as "VmRSS: 204800 kB" gives 200 MB. Lines whose value is text leave kb at 0,
        // but their keys match none of those below.
        fields >> key >> kb;
        if (key == "VmRSS:") r.total = kb / 1024;
        if (key == "RssAnon:") r.anon = kb / 1024;
        if (key == "RssFile:") r.file = kb / 1024;
    }
    return r;
}

void Report::fail(const std::string& why) {
    if (error.empty()) error = why;
}

void Report::add(const PlayRecord& p) {
    plays.push_back(p);
    std::printf("play %3d  %-16s %-6s game difficulty %d  %4.0f/%-4.0f notes  score %6.2f  %5.1f s  RSS %6.1f MB (anon %6.1f, file %5.1f)\n",
                p.number, p.song.c_str(), difficulty_name(p.hard), p.game_dif, p.hits, p.notes, p.score, p.seconds,
                p.rss.total, p.rss.anon, p.rss.file);
    // Flushed per play, so that redirected, buffered output still shows the finished plays if the
    // process dies later.
    std::fflush(stdout);
}

bool summarise(const Report& report, int wanted, int game_status, const char* mode) {
    bool ok = report.error.empty();
    if (!ok) std::printf("soak %s: FAILED: %s\n", mode, report.error.c_str());
    if (static_cast<int>(report.plays.size()) < wanted) {
        std::printf("soak %s: FAILED: %zu of %d plays reached the result\n", mode, report.plays.size(), wanted);
        ok = false;
    }
    for (const PlayRecord& p : report.plays) {
        if (p.score == 100) continue;
        std::printf("soak %s: FAILED: play %d scored %.2f, not 100\n", mode, p.number, p.score);
        ok = false;
    }
    if (game_status != 0) {
        std::printf("soak %s: FAILED: the game ended with status %d\n", mode, game_status);
        ok = false;
    }
    if (!report.plays.empty()) {
        std::vector<double> totals;
        double peak = 0;
        // There is one sample per play, so a rise that falls back between samples does not show in
        // this peak.
        for (const PlayRecord& p : report.plays) totals.push_back(p.rss.total), peak = std::max(peak, p.rss.total);
        const MemoryVerdict v = judge_memory(totals, report.round);
        const Resident first = report.plays.front().rss, base = report.plays[v.base_play - 1].rss,
                       last = report.plays.back().rss;
        std::printf("soak %s: RSS after play 1 %.1f MB, after play %zu (the first round) %.1f MB, after play %zu "
                    "%.1f MB, peak %.1f MB\n",
                    mode, first.total, v.base_play, base.total, report.plays.size(), last.total, peak);
        std::printf("soak %s: of which anonymous %.1f, %.1f, %.1f MB; mapped files %.1f, %.1f, %.1f MB\n", mode,
                    first.anon, base.anon, last.anon, first.file, base.file, last.file);
        std::printf("soak %s: growth during the first round %+.2f %%, since play %zu %+.2f %% (at most %.0f %%)\n",
                    mode, v.first_round_percent, v.base_play, v.after_round_percent, kMaxGrowthPercent);
        if (first.total <= 0) {
            std::printf("soak %s: FAILED: resident memory could not be read\n", mode);
        } else if (!v.judged) {
            std::printf("soak %s: memory not judged: no play followed the first round\n", mode);
        } else if (!v.ok) {
            std::printf("soak %s: FAILED: resident memory grew more than %.0f %% after the first round\n", mode,
                        kMaxGrowthPercent);
        }
        ok = ok && v.ok;
    }
    std::printf("soak %s: %s\n", mode, ok ? "passed" : "FAILED");
    return ok;
}

}  // namespace soak
