// What the run found: one record per play that reached its result, the first failure, and the
// verdict over resident memory.
#pragma once
#include <string>
#include <vector>

namespace soak {

// The process's resident memory in megabytes, whole and split: anonymous pages (the heap, the
// stacks, the allocator's own) and pages of mapped files (the libraries, the font file that
// FreeType maps and pages in glyph by glyph). Zeros when /proc cannot be read.
struct Resident {
    double total = 0, anon = 0, file = 0;
};
Resident resident_mb();

struct PlayRecord {
    int number = 0;  // from 1
    std::string song;
    int hard = 0;
    int game_dif = 0;
    double score = 0;
    double hits = 0, notes = 0;
    double seconds = 0;  // from the play screen to the result, on the game's clock
    Resident rss;
};

struct Report {
    std::vector<PlayRecord> plays;
    std::string error;  // the first failure; empty while all went well
    std::size_t round = 0;  // plays in one round of the plan, every chart once

    void fail(const std::string& why);
    // Prints the play's line and keeps it.
    void add(const PlayRecord& play);
};

inline constexpr double kMaxGrowthPercent = 5;

// The verdict over resident memory. The first round of charts fills caches that each new song
// adds to (font atlas pages, its images, the allocator's high-water mark for its chart), so
// growth is judged from the play that ends the first round to the last: a leak keeps growing
// there, a cache does not. The first round's own growth is kept for the summary.
struct MemoryVerdict {
    bool judged = false;  // at least one play followed the first round
    bool ok = false;      // figures were read and growth after the round is within the limit
    std::size_t base_play = 0;  // the play (from 1) that ends the first round
    double first_round_percent = 0, after_round_percent = 0;
};
// `rss_mb`: resident memory after each play, in order; `round`: plays in one round.
MemoryVerdict judge_memory(const std::vector<double>& rss_mb, std::size_t round);

// Prints the summary (resident memory after the first play, after the first round and after
// the last play, the growth) and returns whether the run passed: `wanted` plays all reached
// their result with score 100, no failure, the game ended cleanly and the memory verdict holds.
bool summarise(const Report& report, int wanted, int game_status, const char* mode);

}  // namespace soak
