/*
 * Builds the song table inside one function on its first call and hands out the same read-only
 * vector from then on. The tutorial row takes its id, keyword, name, artist and length from
 * state/tutorial_song.h, while the other rows are written out in full. Each row fills a SongInfo
 * by position, in the order the struct declares its fields, so a value put in the wrong column can
 * still compile when the types agree. The style column must match a registered style name, and the
 * keyword is used to form file names, so a change to either reaches beyond this table.
 */
#include "roster.h"

#include "state/tutorial_song.h"

namespace content {

// Rows that stop after the charts column keep listed = true; the tutorial passes false. Nonzero
// seeds are grouped by style, such as 11 and 12 for synthwave, and must be nonzero to have the
// song composed from a seed. In row 10012 the tempo starts at 176, drops to 88 at the bridge and
// returns to 176 at "last"; in row 10016 the "~" makes 132 glide to 140 across the build. With
// "ENH", has_chart(3) looks for U and returns false. The tutorial must keep 4 beats, since
// compose_tutorial divides its lesson beats by 4.
const std::vector<SongInfo>& roster() {
    // clang-format off
    static const std::vector<SongInfo> songs = {
    //   id     keyword         title               artist           style        seed  bpm  changes  beats length charts  listed
        {tutorial_song::kId, tutorial_song::kKeyword, tutorial_song::kName, tutorial_song::kArtist,
                                                                 "tutorial",  0,    100, "",      4,    tutorial_song::kLength, "E", false},
        {10001, "neon_drive",   "Neon Drive",       "Lumen Vale",    "synthwave", 0,    112, "",      4,    124,   "ENHU"},
        {10002, "prism_rush",   "Prism Rush",       "KITE/9",        "dnb",       0,    174, "",      4,    128,   "ENHU"},
        {10003, "pixel_garden", "ピクセルガーデン", "Miraku",        "chiptune",  0,    150, "",      4,    110,   "ENHU"},
        {10004, "aurora_gate",  "Aurora Gate",      "Sora Ardent",   "trance",    0,    138, "",      4,    140,   "ENHU"},
        {10005, "glass_waltz",  "硝子のワルツ",     "Velvet Static", "waltz",     0,    162, "",      3,    118,   "ENH"},
        {10006, "lantern_rain", "灯籠の雨",         "Hollow Tide",   "ballad",    0,    84,  "",      4,    132,   "ENH"},
        {10007, "shatter_code", "Shatter//Code",    "Nanashi Drive", "breakcore", 0,    186, "",      4,    104,   "ENHU"},
        {10008, "tidal_shift",  "Tidal Shift",      "Corvanne",      "shift",     0,    124, "",      4,    136,   "ENHU"},
        {10009, "midnight_arcade",  "Midnight Arcade",     "Lumen Vale",        "synthwave",   11,  104, "",                      4, 128, "ENHU"},
        {10010, "chrome_horizon",   "クロームの地平",      "Neon Kazari",       "synthwave",   12,  118, "",                      4, 120, "ENH"},
        {10011, "velocity_bloom",   "Velocity Bloom",      "KITE/9",            "dnb",         21,  172, "",                      4, 132, "ENHU"},
        {10012, "undertow",         "暗流",                "Shen Lan",          "dnb",         22,  176, "bridge:88 last:176",    4, 134, "ENHU"},
        {10013, "bit_voyage",       "ビットの航海",        "Miraku",            "chiptune",    31,  160, "",                      4, 116, "ENHU"},
        {10014, "coin_hop",         "Coin Hop",            "8-Bit Lantern",     "chiptune",    32,  136, "",                      4, 104, "ENH"},
        {10015, "skyline_pulse",    "Skyline Pulse",       "Sora Ardent",       "trance",      41,  140, "",                      4, 144, "ENHU"},
        {10016, "starfall_code",    "星落之码",            "Xing Yao",          "trance",      42,  132, "build:~140",            4, 140, "ENHU"},
        {10017, "velvet_carousel",  "Velvet Carousel",     "Velvet Static",     "waltz",       51,  156, "",                      3, 116, "ENH"},
        {10018, "paper_moon",       "紙の月",              "Hollow Tide",       "ballad",      61,  80,  "outro:~70",             4, 134, "ENH"},
        {10019, "distant_light",    "远方的光",            "Lin Xue",           "ballad",      62,  92,  "",                      4, 126, "ENH"},
        {10020, "fracture_theory",  "Fracture Theory",     "Nanashi Drive",     "breakcore",   71,  190, "",                      4, 110, "ENHU"},
        {10021, "hyper_collapse",   "ハイパーコラプス",    "Zero Tachibana",    "breakcore",   72,  200, "break:100 last:200",    4, 112, "ENHU"},
        {10022, "harbor_lights",    "Harbor Lights",       "Corvanne",          "shift",       81,  120, "bridge:100 build:~128", 4, 134, "ENHU"},
        {10023, "moss_and_neon",    "苔とネオン",          "Aoi Fujisaki",      "shift",       82,  126, "",                      4, 128, "ENH"},
        {10024, "iron_resolve",     "Iron Resolve",        "GRAVITON",          "hardstyle",   91,  150, "",                      4, 132, "ENHU"},
        {10025, "crimson_protocol", "紅のプロトコル",      "Rei Kurogane",      "hardstyle",   92,  155, "",                      4, 124, "ENHU"},
        {10026, "rainy_window",     "雨の窓辺",            "Haru Minase",       "lofi",        101, 76,  "",                      4, 124, "ENH"},
        {10027, "tea_at_dusk",      "黄昏的茶",            "Mo Qiu",            "lofi",        102, 84,  "",                      4, 118, "ENH"},
        {10028, "late_bus_home",    "Late Bus Home",       "Quiet Static",      "lofi",        103, 88,  "",                      4, 112, "ENH"},
        {10029, "groove_engine",    "Groove Engine",       "The Brass Alloy",   "funk",        111, 108, "",                      4, 120, "ENHU"},
        {10030, "sunset_boulevard", "サンセット大通り",    "Funky Nakamura",    "funk",        112, 114, "",                      4, 126, "ENH"},
        {10031, "copper_strut",     "铜管步伐",            "Lao Zhou",          "funk",        113, 102, "",                      4, 118, "ENHU"},
        {10032, "blue_hour_swing",  "Blue Hour Swing",     "Nina Marlowe Trio", "swing",       121, 168, "",                      4, 120, "ENHU"},
        {10033, "smoke_rings",      "煙の輪",              "Aoyama Quartet",    "swing",       122, 150, "",                      3, 124, "ENH"},
        {10034, "midnight_ride",    "Midnight Ride",       "Ray Lindqvist",     "swing",       123, 184, "",                      4, 112, "ENHU"},
        {10035, "heroes_of_dawn",   "Heroes of Dawn",      "Aster Symphonia",   "orchestral",  131, 96,  "bridge:84 last:112 outro:~88", 4, 142, "ENHU"},
        {10036, "crystal_citadel",  "水晶の城塞",          "Orchestra Lumina",  "orchestral",  132, 120, "",                      4, 136, "ENH"},
        {10037, "meadow_reel",      "Meadow Reel",         "Fennwick Band",     "folk",        141, 126, "",                      3, 112, "ENH"},
        {10038, "lantern_festival", "灯会",                "Qing Feng",         "folk",        142, 132, "last:~144",             3, 118, "ENHU"},
        {10039, "error_bloom",      "Error Bloom",         "null_sector",       "glitch",      151, 128, "",                      4, 116, "ENHU"},
        {10040, "data_rain",        "データの雨",          "Kyo Sakaki",        "glitch",      152, 136, "",                      4, 122, "ENHU"},
        {10041, "wavelength",       "Wavelength",          "Aurora Koi",        "future_bass", 161, 150, "",                      4, 126, "ENHU"},
        {10042, "cotton_sky",       "綿の空",              "Mimi Sorano",       "future_bass", 162, 144, "",                      4, 120, "ENH"},
        {10043, "summer_prism",     "夏日棱镜",            "Tang Yu",           "future_bass", 163, 156, "",                      4, 118, "ENHU"},
        {10044, "parade_of_gears",  "Parade of Gears",     "Regiment 77",       "march",       171, 116, "",                      4, 116, "ENH"},
        {10045, "victory_road",     "凱旋の道",            "Brass Garden",      "march",       172, 120, "build:~132",            4, 124, "ENHU"},
        {10046, "still_water",      "静水",                "Bai Wu",            "ambient",     181, 72,  "",                      4, 140, "ENH"},
        {10047, "five_rooms",       "Five Rooms",          "Meridian Fold",     "odd",         191, 140, "",                      5, 120, "ENHU"},
        {10048, "clockwork_heart",  "時計仕掛けの心臓",    "Tessellate",        "odd",         192, 126, "",                      7, 140, "ENHU"},
        {10049, "seven_lanterns",   "七盏灯",              "Jiu Ge",            "odd",         193, 150, "bridge:120 last:150",   5, 118, "ENHU"},
    };
    // clang-format on
    return songs;
}

}  // namespace content
