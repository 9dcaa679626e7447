// Chart reading: a chart file's lines become the tempo map and the time-ordered note table.
// Pure rules, no platform: callers hand in the lines (read_lines reads them from disk).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "chart/note_kind.h"
#include "chart/tempo_map.h"

namespace chart {

// One note record. `kind` is one of note_kind's (or a kind the game does not know). `oya` holds
// the parent's chart id in the file and, after loading, the parent's table index for the hold
// nodes, kinds 6 and 7 (0 for every other kind).
struct onpu {
    double id = 0;
    NoteKind kind = note_kind::none;
    double ichi = 0;
    double ms = 0;
    double pos = 0;
    double width = 0;
    double up = 0;
    double oya = 0;
    int snd = 1;
    int light = 1;
    int result = 0;  // 0 pending, 1 missed, 2 hit
};

struct Chart {
    TempoMap tempo;
    std::vector<onpu> notes;        // ordered by ms, ties in file order
    std::vector<problem> problems;  // what the reader dropped or could not read, by line
};

// Reads a chart from its lines (without line ends). Never fails: broken lines are skipped and
// reported in `problems`; a hold node whose parent is missing or whose chain loops is dropped.
// Numbers are read as decimal texts with blanks around them allowed (see chart/decimal.h).
Chart load_chart(const std::vector<std::string>& lines);

// Splits a chart text into lines at LF or CRLF, a leading UTF-8 byte order mark dropped; a
// line end after the last line adds no empty line.
std::vector<std::string> split_lines(std::string_view text);

// Reads the file's lines as split_lines does. False when the file is missing or cannot be read
// (a folder, a read error), with the reason in `why` when given; it never throws.
bool read_lines(const std::string& path, std::vector<std::string>& lines, std::string* why = nullptr);

// Root of a hold chain: the first ancestor of note i that is not a hold node (is_hold_node). The table
// must come from load_chart (its links are in range and its chains end).
int oya(const std::vector<onpu>& notes, int i);

}  // namespace chart
