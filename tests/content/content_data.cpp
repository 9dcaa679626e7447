/*
 * Reads the generated content back for the tests: catalogue, tab-separated tables, chart files and
 * Ogg audio. Catalogue rows supply the keywords and levels from which load_all_charts builds its
 * chart file names; the other readers take a keyword or path from the caller. A file that cannot
 * be opened shows in the result, as an empty list, a negative length or a readable flag left
 * false, so callers check that first.
 */
#include "content_data.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace content_test {

const std::string& data_dir() {
    static const std::string dir = TESSORIA_DATA_DIR;
    return dir;
}

const std::string& meta_dir() {
    static const std::string dir = std::string(TESSORIA_BINARY_DIR) + "/content-meta";
    return dir;
}

// Parses the leading number and ignores what follows; text without one gives 0, the same as a real
// zero.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::vector<CatalogueRow> read_catalogue() {
    std::vector<CatalogueRow> rows;
    std::vector<std::string> lines;
    if (!chart::read_lines(data_dir() + "/songlist.tsf", lines)) return rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        CatalogueRow row{static_cast<int>(i + 1), {}};
        const std::string& l = lines[i];
        // An empty pair of brackets still yields a field, so later indices keep their place; an
        // unclosed bracket ends the line.
        for (size_t open = l.find('<'); open != std::string::npos; open = l.find('<', open + 1)) {
            const size_t close = l.find('>', open);
            if (close == std::string::npos) break;
            row.fields.push_back(l.substr(open + 1, close - open - 1));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<std::string>> read_table(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cells_in(line);
        for (std::string cell; std::getline(cells_in, cell, '\t');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

std::vector<double> event_times(const std::string& keyword) {
    std::vector<double> times;
    for (const auto& row : read_table(meta_dir() + "/events/" + keyword + ".tsv"))
        if (!row.empty()) times.push_back(number(row[0]));
    std::sort(times.begin(), times.end());
    return times;
}

double ogg_seconds(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return -1;
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return seconds;
}

std::vector<float> ogg_left_channel(const std::string& path) {
    std::vector<float> out;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; both stop the loop and keep
        // the samples gathered so far.
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

std::vector<LoadedChart> load_all_charts() {
    std::vector<std::pair<std::string, int>> names{{"tutorial", 0}};
    for (const CatalogueRow& row : read_catalogue()) {
        if (row.fields.size() != 11) continue;
        // Fields 7 to 10 hold the levels of difficulties 0 to 3 behind a two-character prefix;
        // substr throws on anything shorter.
        for (int d = 0; d < 4; ++d)
            if (number(row.fields[7 + d].substr(2)) > 0) names.emplace_back(row.fields[3], d);
    }
    std::vector<LoadedChart> charts;
    for (const auto& [keyword, d] : names) {
        LoadedChart c{keyword, d, false, {}};
        std::vector<std::string> lines;
        c.readable = chart::read_lines(data_dir() + "/bitmap/" + keyword + "." + std::to_string(d) + ".tsb", lines);
        if (c.readable) c.chart = chart::load_chart(lines);
        charts.push_back(std::move(c));
    }
    return charts;
}

int peak_touches(const std::vector<chart::onpu>& notes) {
    const auto is_node = [&](size_t i) { return notes[i].kind == 6 || notes[i].kind == 7; };
    std::vector<int> root(notes.size());
    std::vector<double> end(notes.size(), -1);
    // Files kinds 6 and 7 under the index chart::oya returns and other notes under their own, so a
    // hold is one touch however many nodes it has. The latest time under a root becomes its end.
    for (size_t i = 0; i < notes.size(); ++i) {
        root[i] = is_node(i) ? chart::oya(notes, static_cast<int>(i)) : static_cast<int>(i);
        end[root[i]] = std::max(end[root[i]], notes[i].ms);
    }
    int peak = 0;
    for (const chart::onpu& at : notes) {
        std::set<int> touches;
        for (size_t j = 0; j < notes.size(); ++j) {
            if (std::abs(notes[j].ms - at.ms) < 1) touches.insert(root[j]);
            // Strict bounds leave a hold's first and last moments to the test above. With a hold
            // from 1000 to 3000 ms and a tap at 2000, the tap's moment counts 2 and the moment at
            // 3000 counts 1.
            if (root[j] == static_cast<int>(j) && notes[j].ms < at.ms && at.ms < end[j])
                touches.insert(static_cast<int>(j));
        }
        peak = std::max(peak, static_cast<int>(touches.size()));
    }
    return peak;
}

}  // namespace content_test
