// Which chart each play of the run takes: every chart of the catalogue in turn, the whole round
// once under each game difficulty, so that a long enough run plays every chart under all three.
#pragma once
#include <string>
#include <vector>

#include "select/catalogue.h"

namespace soak {

struct Chart {
    int row = 0;   // the song's row in the song list
    int hard = 0;  // chart difficulty 0..3
    std::string song;
    double length = 0;  // seconds
};

struct Play {
    Chart chart;
    int game_dif = 0;
};

class Plan {
public:
    // The charts of the rows, in list order, at most `max_charts` of them; with
    // `shortest_first` the shortest songs come first (the real-time run, where a play costs its
    // length).
    Plan(const std::vector<catalogue::SongRow>& rows, std::size_t max_charts, bool shortest_first);

    bool empty() const { return charts_.empty(); }
    std::size_t charts() const { return charts_.size(); }
    // Play k (from 0): chart k of the round, game difficulty by the round's number.
    Play play(int k) const;

private:
    std::vector<Chart> charts_;
};

const char* difficulty_name(int hard);

}  // namespace soak
