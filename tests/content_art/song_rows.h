// A made-up catalogue for the song picture tests: the eight written pieces (seed 0) and two to
// four seeded songs of every style, mixed as a real catalogue would be, independent of the
// roster the game ships.
#pragma once
#include <vector>

#include "roster.h"

namespace art_test {

// Builds the catalogue anew on each call and returns it by value, so a test may filter its own
// copy. Order matters: picture k belongs to row k, and songs of one style lie apart, such as
// synthwave at indices 0, 19 and 48, so a test that draws one style alone has to map its results
// back. The picture tests need at least two rows each of synthwave, lofi, odd and dnb; dnb has
// exactly two, so dropping either stops that test. Keep keywords distinct, as failure messages
// name songs by them.
inline std::vector<content::SongInfo> song_rows() {
    struct Row {
        const char* keyword;
        const char* title;
        const char* artist;
        const char* style;
        unsigned seed;
        int beats;
    };
    // clang-format off
    static const Row rows[] = {
        {"neon_drive",    "Neon Drive",       "Lumen Vale",    "synthwave",   0,    4},
        {"prism_rush",    "Prism Rush",       "KITE/9",        "dnb",         0,    4},
        {"pixel_garden",  "ピクセルガーデン", "Miraku",        "chiptune",    0,    4},
        {"aurora_gate",   "Aurora Gate",      "Sora Ardent",   "trance",      0,    4},
        {"glass_waltz",   "硝子のワルツ",     "Velvet Static", "waltz",       0,    3},
        {"lantern_rain",  "灯籠の雨",         "Hollow Tide",   "ballad",      0,    4},
        {"shatter_code",  "Shatter//Code",    "Nanashi Drive", "breakcore",   0,    4},
        {"tidal_shift",   "Tidal Shift",      "Corvanne",      "shift",       0,    4},
        {"iron_pulse",    "Iron Pulse",       "Hexen Krait",   "hardstyle",   101,  4},
        {"rainy_desk",    "Rainy Desk",       "mochi tapes",   "lofi",        7,    4},
        {"golden_strut",  "Golden Strut",     "The Velours",   "funk",        311,  4},
        {"blue_brush",    "Blue Brush",       "Ada Whitlow",   "swing",       58,   4},
        {"crown_overture","Crown Overture",   "Aster Philh.",  "orchestral",  900,  4},
        {"ring_of_six",   "Ring of Six",      "Fennick",       "folk",        44,   3},
        {"null_sector",   "Null//Sector",     "ERRNO",         "glitch",      1234, 4},
        {"sugar_cloud",   "Sugar Cloud",      "Lilt",          "future_bass", 77,   4},
        {"brass_parade",  "Brass Parade",     "Regiment 9",    "march",       12,   4},
        {"still_water",   "静かな水",         "Umi Kaze",      "ambient",     3,    4},
        {"five_corners",  "Five Corners",     "Tessellate",    "odd",         55,   5},
        {"night_runner",  "Night Runner",     "Lumen Vale",    "synthwave",   8,    4},
        {"overdrive_x",   "Overdrive X",      "Hexen Krait",   "hardstyle",   202,  4},
        {"cassette_moon", "Cassette Moon",    "mochi tapes",   "lofi",        19,   4},
        {"vinyl_sunday",  "Vinyl Sunday",     "Kobo",          "lofi",        23,   4},
        {"bassline_bop",  "Bassline Bop",     "The Velours",   "funk",        312,  4},
        {"cymbal_smoke",  "Cymbal Smoke",     "Ada Whitlow",   "swing",       61,   4},
        {"seven_steps",   "Seven Steps",      "Tessellate",    "odd",         56,   7},
        {"amber_reel",    "Amber Reel",       "Fennick",       "folk",        45,   3},
        {"bit_rot",       "Bit Rot",          "ERRNO",         "glitch",      4321, 4},
        {"hex_bloom",     "Hex Bloom",        "Lilt",          "future_bass", 78,   4},
        {"faraway_shore", "Faraway Shore",    "Umi Kaze",      "ambient",     4,    4},
        {"rapid_shards",  "Rapid Shards",     "KITE/9",        "dnb",         17,   4},
        {"storm_symphony","Storm Symphony",   "Aster Philh.",  "orchestral",  901,  4},
        {"drum_column",   "Drum Column",      "Regiment 9",    "march",       13,   4},
        {"coin_quest",    "コインクエスト",   "Miraku",        "chiptune",    5,    4},
        {"sky_ascent",    "Sky Ascent",       "Sora Ardent",   "trance",      29,   4},
        {"velvet_turn",   "Velvet Turn",      "Velvet Static", "waltz",       31,   3},
        {"paper_lights",  "紙灯り",           "Hollow Tide",   "ballad",      37,   4},
        {"fracture_99",   "Fracture 99",      "Nanashi Drive", "breakcore",   41,   4},
        {"slow_tides",    "Slow Tides",       "Corvanne",      "shift",       43,   4},
        {"gabber_gate",   "Gabber Gate",      "Hexen Krait",   "hardstyle",   203,  4},
        {"late_window",   "Late Window",      "Kobo",          "lofi",        24,   4},
        {"disco_ray",     "Disco Ray",        "The Velours",   "funk",        313,  4},
        {"walking_bass",  "Walking Bass",     "Ada Whitlow",   "swing",       62,   4},
        {"hall_of_echo",  "Hall of Echo",     "Aster Philh.",  "orchestral",  902,  4},
        {"datamosh",      "Datamosh",         "ERRNO",         "glitch",      5555, 4},
        {"wobble_heart",  "Wobble Heart",     "Lilt",          "future_bass", 79,   4},
        {"low_horizon",   "Low Horizon",      "Umi Kaze",      "ambient",     5,    4},
        {"prime_loop",    "Prime Loop",       "Tessellate",    "odd",         57,   7},
        {"sunset_grid",   "Sunset Grid",      "Lumen Vale",    "synthwave",   9,    4},
        {"quintet_gears", "Quintet Gears",    "Tessellate",    "odd",         58,   5},
    };
    // clang-format on
    std::vector<content::SongInfo> out;
    // Ids run on in table order, from 10001 for neon_drive to 10050 for quintet_gears. Inserting a
    // row in the middle therefore shifts the id of every later song, while appending at the end
    // leaves the existing ones alone.
    int id = 10001;
    // The values are matched to SongInfo by position, so a change in the order it expects has to
    // be followed here. Only the id, the four texts, the seed and the beats vary; the two 120s,
    // the empty string and "ENHU" are the same for each song, so no two pictures can differ
    // because of them. For example, the 26th row becomes {10026, "seven_steps", "Seven Steps",
    // "Tessellate", "odd", 56, 120, "", 7, 120, "ENHU"}.
    for (const Row& r : rows)
        out.push_back({id++, r.keyword, r.title, r.artist, r.style, r.seed, 120, "", r.beats, 120, "ENHU"});
    // Nothing is filtered out, so the result has all 50 rows: on a sheet with eight songs to a row
    // that is six full rows and two songs in a seventh, which also exercises the partly filled
    // last row.
    return out;
}

}  // namespace art_test
