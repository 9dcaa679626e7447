#include "roster.h"

namespace content {

const std::vector<SongInfo>& roster() {
    // clang-format off
    static const std::vector<SongInfo> songs = {
    //   id     keyword         title               artist           style        seed  bpm  changes  beats length charts  listed
        {10000, "tutorial",     "Tutorial",         "Corvanne",      "tutorial",  0,    100, "",      4,    45,    "E",    false},
        {10001, "neon_drive",   "Neon Drive",       "Lumen Vale",    "synthwave", 0,    112, "",      4,    124,   "ENHU"},
        {10002, "prism_rush",   "Prism Rush",       "KITE/9",        "dnb",       0,    174, "",      4,    128,   "ENHU"},
        {10003, "pixel_garden", "ピクセルガーデン", "Miraku",        "chiptune",  0,    150, "",      4,    110,   "ENHU"},
        {10004, "aurora_gate",  "Aurora Gate",      "Sora Ardent",   "trance",    0,    138, "",      4,    140,   "ENHU"},
        {10005, "glass_waltz",  "硝子のワルツ",     "Velvet Static", "waltz",     0,    162, "",      3,    118,   "ENH"},
        {10006, "lantern_rain", "灯籠の雨",         "Hollow Tide",   "ballad",    0,    84,  "",      4,    132,   "ENH"},
        {10007, "shatter_code", "Shatter//Code",    "Nanashi Drive", "breakcore", 0,    186, "",      4,    104,   "ENHU"},
        {10008, "tidal_shift",  "Tidal Shift",      "Corvanne",      "shift",     0,    124, "",      4,    136,   "ENHU"},
    };
    // clang-format on
    return songs;
}

}  // namespace content
