// Reading the generated data back the way the game and a reviewer see it: the catalogue, the
// charts through the game's own reader, the music's length, and the generator's side tables.
#pragma once
#include <string>
#include <vector>

#include "chart/chart.h"

namespace content_test {

const std::string& data_dir();  // the game's data folder
const std::string& meta_dir();  // the generator's tables for review and test

// One catalogue line split into its bracketed fields.
struct CatalogueRow {
    int line = 0;
    std::vector<std::string> fields;
};
std::vector<CatalogueRow> read_catalogue();

// A tab-separated table, one vector of cells per line.
std::vector<std::vector<std::string>> read_table(const std::string& path);

// Times (ms) of a song's events, in order.
std::vector<double> event_times(const std::string& keyword);

// Seconds of an Ogg Vorbis file, or a negative number when it cannot be read.
double ogg_seconds(const std::string& path);
// The decoded left channel of an Ogg Vorbis file (empty when it cannot be read).
std::vector<float> ogg_left_channel(const std::string& path);

// A chart of the data set, loaded with the game's reader.
struct LoadedChart {
    std::string keyword;
    int difficulty = 0;
    bool readable = false;
    chart::Chart chart;
};
// Every chart the catalogue names (level above 0), and the tutorial's.
std::vector<LoadedChart> load_all_charts();

// Touch points needed at the moment of each note: heads of that moment plus holds under way.
int peak_touches(const std::vector<chart::onpu>& notes);

double number(const std::string& text);

}  // namespace content_test
