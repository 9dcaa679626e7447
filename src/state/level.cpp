/*
 * Turns experience into a level and its bounds, and formats the player and difficulty lines. Level
 * n begins at n * n experience, so the level functions all rest on the square root.
 */
#include "state/level.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/storage.h"

double add_experience(double e, double gain) {
    const double total = e + gain;
    // A NaN gain leaves e as it was, since clamp alone would let NaN through.
    return std::isnan(total) ? e : std::clamp(total, -DBL_MAX, DBL_MAX);
}

// Experience 10 has root 3.16, so level 3, which began at 9 and ends at 16.
double exptolevel(double e) { return e > 1 ? std::floor(std::sqrt(e)) : 1; }

double exptopercent(double e) {
    // Experience 10 gives about 0.16, measured along the root, not the 1/7 of points gained
    // between 9 and 16.
    const double r = std::sqrt(e > 0 ? e : 0);
    return r - std::floor(r);
}

double nextlevel(double e) {
    const double l = exptolevel(e) + 1;
    return l * l;
}

double nowlevel(double e) {
    const double l = exptolevel(e);
    return l * l;
}

std::string hard_to_text(double d) {
    if (d == 0) return "Easy";
    if (d == 1) return "Normal";
    if (d == 2) return "Hard";
    if (d == 3) return "Ultra";
    return "";
}

pf::Rgb dif_to_color(double d) {
    if (d == 0) return {0, 128, 255};
    if (d == 1) return {255, 128, 64};
    if (d == 2) return {255, 0, 0};
    return {128, 0, 255};
}

pf::Rgb dif_to_color_light(double d) {
    if (d == 0) return {128, 192, 255};
    if (d == 1) return {255, 192, 160};
    if (d == 2) return {255, 128, 128};
    return {192, 128, 255};
}

std::string player_header_line(const std::string& name, double exp) {
    return "■ Name : " + name + "  ■ Level: " + pf::number_text(exptolevel(exp)) + "  ( " + pf::number_text(exp) +
           " / " + pf::number_text(nextlevel(exp)) + " )";
}

std::string player_name_line(const std::string& name) { return " ■ Name : " + name; }

std::string player_level_line(double exp) {
    return " ■ Level: " + pf::number_text(exptolevel(exp)) + "  ( " + pf::number_text(exp) + " / " +
           pf::number_text(nextlevel(exp)) + " )";
}

// An unknown difficulty has an empty name, so the line then starts with the space.
std::string difficulty_line(double hard, double rank) { return hard_to_text(hard) + " Lv." + pf::number_text(rank); }
