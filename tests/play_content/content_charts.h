// Every chart the game ships: each catalogue row at each difficulty with a level above 0, and the
// tutorial's Easy chart. Read from the build's data folder.
#pragma once
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "select/catalogue.h"

namespace playcontent {

struct ContentChart {
    double song_id = 0;
    std::string name, artist, keyword;
    double length = 0;
    int hard = 0;
    double level = 0;
};

inline constexpr double kTutorialId = 10000;

inline std::string chart_path(const ContentChart& c) {
    return std::string(TESSORIA_DATA_DIR) + "/bitmap/" + c.keyword + "." + std::to_string(c.hard) + ".tsb";
}

inline std::vector<ContentChart> content_charts() {
    std::vector<ContentChart> charts;
    std::ifstream in(std::string(TESSORIA_DATA_DIR) + "/songlist.tsf");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> notes;
    for (const catalogue::SongRow& row : catalogue::parse_catalogue(lines, notes))
        for (int hard = 0; hard < 4; ++hard)
            if (row.song_hard[hard] > 0)
                charts.push_back({row.song_id, row.song_name, row.song_artist, row.song_keyword, row.song_length,
                                  hard, row.song_hard[hard]});
    // The boot screen starts the tutorial with these values on a first run.
    charts.push_back({kTutorialId, "Tutorial", "Corvanne", "tutorial", 45, 0, 1});
    return charts;
}

// A test name of letters, digits and underscores: "<keyword>_<hard>".
inline std::string chart_label(const ContentChart& c) { return c.keyword + "_" + std::to_string(c.hard); }

// How test names and failures show a chart, instead of its bytes.
inline void PrintTo(const ContentChart& c, std::ostream* os) { *os << chart_label(c); }

}  // namespace playcontent
