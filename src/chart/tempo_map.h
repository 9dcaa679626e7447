// The tempo map: turns a chart's measure positions into seconds of the music.
// Built from the chart's header lines ("#OFFSET=0.5;", "#BPM_NUMBER=2;", "#BEAT=1;",
// "#BPM[1]=150;", "#BPMS[1]=8;"), then asked once per note.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chart {

// Something wrong with a chart line; `line` counts from 1.
struct problem {
    int line;
    std::string message;
};

// The most tempo entries a chart may ask for; a larger BPM_NUMBER is rejected as absurd.
inline constexpr int kMaxTempoEntries = 10000;
// Every chart ends here: the closing entry's position, beyond which times read 0.
inline constexpr double kEndPosition = 500;

struct TempoMap {
    double OFFSET = 0;       // seconds at position BPMS[0]
    int BPM_NUMBER = 1;      // entries the chart gives: 0 .. BPM_NUMBER - 1
    double BEAT = 1;         // a measure lasts 4 * BEAT beats
    std::vector<double> BPM{120};      // beats per minute from entry i's position on
    std::vector<double> BPMS{0};       // measure position where entry i starts
    std::vector<double> BPM_REALTIME;  // seconds where entry i starts; 0 .. BPM_NUMBER once built

    // The 1-based line that last set each value (0: the default), so problems found while
    // building can point at the line to fix.
    int bpm_number_line = 0;
    std::vector<int> bpm_line{0};
    std::vector<int> bpms_line{0};

    // Applies one header line (its leading "#" included). A later line for the same key or
    // entry overrides an earlier one; a line naming no key changes nothing. A value that is not
    // a number (text after it included, such as a second ";"), an entry line without "=" or
    // with a bad index, and a BPM_NUMBER that is not a whole number from 1 to kMaxTempoEntries
    // are reported and change nothing: the key keeps its earlier value or its default.
    void apply_header_line(std::string_view line, int line_no, std::vector<problem>& problems);

    // Builds the time column and the closing entry (position 500, tempo 120) at BPM_NUMBER.
    // A chart that breaks the map's limits is read safely and reported:
    // - an entry 1 .. BPM_NUMBER - 1 without a BPM line keeps the previous entry's tempo; one
    //   without a BPMS line starts where the previous entry starts (its span is empty);
    // - a tempo of 0 or below is replaced by the previous entry's tempo (120 for entry 0);
    // - a position at or beyond 500 is moved to 500, and one that does not rise above the
    //   previous entry's is moved up to it, so positions never fall and empty spans hold no
    //   position: no division by zero and no time running backward.
    void beat_to_realtime(std::vector<problem>& problems);

    // Seconds for measure position x; 0 below the first position and at or beyond 500.
    // Needs the built map.
    double current_ss_to_realtime(double x) const;
};

// The entry index written between the first "[" and the first "]" of a header text, when it is
// a whole number from 0 to kMaxTempoEntries.
std::optional<int> get_index(std::string_view text);

}  // namespace chart
