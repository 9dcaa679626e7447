// The songs that Tessoria ships: one row per song of the catalogue, plus the tutorial.
// Music, charts, song pictures and the catalogue are all made from this one table; one more
// song is one more row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct SongInfo {
    int id;                     // catalogue id; 10000 is the tutorial, songs count from 10001
    std::string keyword;        // file stem: ogg/<keyword>.ogg, bitmap/<keyword>.<hard>.tsb
    std::string title;          // shown name (may hold kana and ideographs)
    std::string artist;
    std::string style;          // a registered style (styles/), or the tutorial's own piece
    std::uint32_t seed;         // 0: the style's piece as written out in music/styles.cpp; else the
                                // song is composed from the style's vocabulary with this seed
    double bpm;                 // tempo of the first section, beats per minute
    std::string tempo_changes;  // "" for a steady tempo, else "section:bpm" from that section on,
                                // "section:~bpm" gliding there across it (read in music/invent.cpp)
    int beats_per_measure;      // 4 for 4/4, 3 for 3/4 or 6/8; the chart's BEAT is this / 4
    double length_s;            // target length in seconds
    std::string charts;         // the charts made, from "ENHU" (Easy, Normal, Hard, Ultra)
    bool listed = true;         // false for the tutorial, which the catalogue leaves out

    bool has_chart(int difficulty) const { return charts.find("ENHU"[difficulty & 3]) != std::string::npos; }
};

// The whole roster, tutorial first.
const std::vector<SongInfo>& roster();

}  // namespace content
