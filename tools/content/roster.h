// The songs that Tessoria ships: one row per song of the catalogue, plus the tutorial.
// Music, charts, song pictures and the catalogue are all made from this one list.
#pragma once
#include <string>
#include <vector>

namespace content {

struct SongInfo {
    int id;                 // catalogue id; 10000 is the tutorial, songs count from 10001
    std::string keyword;    // file stem: ogg/<keyword>.ogg, bitmap/<keyword>.<hard>.tsb
    std::string title;      // shown name (may hold kana and ideographs)
    std::string artist;
    std::string style;      // what the music generator composes: see music/
    double bpm;             // tempo of the first section, beats per minute
    int beats_per_measure;  // 4 for 4/4, 3 for 3/4; the chart's BEAT is this / 4
    double length_s;        // target length in seconds
    bool listed;            // false for the tutorial, which the catalogue leaves out
    bool has_ultra;         // whether an Ultra chart is made
};

// The whole roster, tutorial first.
const std::vector<SongInfo>& roster();

}  // namespace content
