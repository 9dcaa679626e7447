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

// Prints the summary (resident memory after the first play, after the first round and after
// the last play, the growth) and returns whether the run passed: `wanted` plays all reached
// their result with score 100, no failure, the game ended cleanly and resident memory grew by at
// most kMaxGrowthPercent from the first play to the last.
bool summarise(const Report& report, int wanted, int game_status, const char* mode);

}  // namespace soak
