// Player level from experience, chart difficulty names and colours, and the two text lines built
// from them (the player header line and the difficulty line).
#pragma once
#include <string>

#include "platform/types.h"

// Experience e plus a gain, stopping at the largest finite number: the save file keeps only
// finite numbers, and an infinite total would read back as the default 1.
double add_experience(double e, double gain);

// Level: floor(sqrt(e)) when e > 1, otherwise 1.
double exptolevel(double e);
// Progress within the level: the fractional part of sqrt(e).
double exptopercent(double e);
// Experience at which the next level begins, and at which the current one began.
double nextlevel(double e);
double nowlevel(double e);

// "Easy", "Normal", "Hard", "Ultra"; empty for any other difficulty.
std::string hard_to_text(double d);
// The difficulty's colour and light colour; any other difficulty takes Ultra's.
pf::Rgb dif_to_color(double d);
pf::Rgb dif_to_color_light(double d);

// "■ Name : <name>  ■ Level: <level>  ( <exp> / <next> )"
std::string player_header_line(const std::string& name, double exp);
// The result screen's two-line form: " ■ Name : <name>" and " ■ Level: <level>  ( <exp> / <next> )".
std::string player_name_line(const std::string& name);
std::string player_level_line(double exp);
// "<difficulty name> Lv.<rank>", e.g. "Hard Lv.7".
std::string difficulty_line(double hard, double rank);
