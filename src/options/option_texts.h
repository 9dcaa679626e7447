// Every text of the options screen, indexed by language (0 Japanese, 1 Chinese, 2 English) and,
// where a table has rows, by row. "#" inside a text is a line break. The nickname dialog's texts
// are the shared table of state/name_text.h.
#pragma once
#include <string>

inline constexpr int kOptionLanguages = 3;
// The items the tables hold, by item number; option_rows.h orders them in the list. The high
// resolution item is listed only where the window has the choice it makes; the others stand on
// every screen.
inline constexpr int kOptionItems = 16;
inline constexpr int kHighResItem = 10;
inline constexpr int kMusicVolumeItem = 11;
inline constexpr int kNoteSoundsItem = 12;
inline constexpr int kNoteVolumeItem = 13;
inline constexpr int kScreenVolumeItem = 14;
inline constexpr int kVibrationItem = 15;  // listed only where the device can vibrate

extern const char* const text_title[kOptionLanguages];
// The list items, by item number.
extern const char* const text_list[kOptionLanguages][kOptionItems];
// Game difficulty names, by GAME_DIF.
extern const char* const text_dif[kOptionLanguages][3];
// Lane dividing lines, by RAIL_NUMBER.
extern const char* const text_railnum[kOptionLanguages][5];
// Off and on, by the 0/1 value of a switch.
extern const char* const text_switch[kOptionLanguages][2];
// Player data row labels: start date, plays, clears, all combos, misses, play time.
extern const char* const text_archieve[kOptionLanguages][6];
extern const char* const text_change[kOptionLanguages];
extern const char* const text_offset[kOptionLanguages];
extern const char* const text_offset_reset[kOptionLanguages];
extern const char* const text_reset_button[kOptionLanguages];
extern const char* const text_times[kOptionLanguages];
// Language names, by the language value itself, the same whatever language is shown.
extern const char* const text_language[kOptionLanguages];
// The data reset warning, three lines.
extern const char* const text_reset[kOptionLanguages];
// Shown in the data reset's help line when the save file could not be deleted.
extern const char* const text_reset_failed[kOptionLanguages];

// The help line of each item. The speed help (item 2) is built from the speed by speed_help.
extern const char* const text_read_fixed[kOptionLanguages][kOptionItems];
inline constexpr int kSpeedHelpItem = 2;
// The speed help at speed S: its visible range 16000 / S / 2 ms and its clear range
// 10000 / S / 2 ms.
std::string speed_help(double speed, int language);

// The start date from YYYYMMDD, without leading zeros: "2026 年 3 月 5 日" or "3 / 5 / 2026".
std::string text_date(double start_time, int language);
// A play time in seconds as hours, minutes and seconds, without leading zeros.
std::string text_playtime(double all_time, int language);

// A table index from a stored value that an edited save file may have put out of range.
int table_row(double value, int rows);
