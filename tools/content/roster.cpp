#include "roster.h"

namespace content {

const std::vector<SongInfo>& roster() {
    static const std::vector<SongInfo> songs = {
        {10000, "tutorial", "Tutorial", "Corvanne", "tutorial", 100, 4, 45, false, false},
        {10001, "neon_drive", "Neon Drive", "Lumen Vale", "synthwave", 112, 4, 124, true, true},
        {10002, "prism_rush", "Prism Rush", "KITE/9", "dnb", 174, 4, 128, true, true},
        {10003, "pixel_garden", "ピクセルガーデン", "Miraku", "chiptune", 150, 4, 110, true, true},
        {10004, "aurora_gate", "Aurora Gate", "Sora Ardent", "trance", 138, 4, 140, true, true},
        {10005, "glass_waltz", "硝子のワルツ", "Velvet Static", "waltz", 162, 3, 118, true, false},
        {10006, "lantern_rain", "灯籠の雨", "Hollow Tide", "ballad", 84, 4, 132, true, false},
        {10007, "shatter_code", "Shatter//Code", "Nanashi Drive", "breakcore", 186, 4, 104, true, true},
        {10008, "tidal_shift", "Tidal Shift", "Corvanne", "shift", 124, 4, 136, true, true},
    };
    return songs;
}

}  // namespace content
