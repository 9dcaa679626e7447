// tsbtool: shows chart authors what the game reads from a chart file.
//   tsbtool dump FILE    the note table, one record per line
//   tsbtool tempo FILE   the tempo map's entries, the closing entry included
//   tsbtool check FILE   every problem with its line, or a summary when there is none
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace {

constexpr int kUsage = 2;

int usage() {
    std::fputs("usage: tsbtool dump FILE | tempo FILE | check FILE\n", stderr);
    return kUsage;
}

// Prints numbers tab-separated on one line, each exact enough to read back bit for bit.
void print_row(std::initializer_list<double> values) {
    const char* sep = "";
    for (double v : values) {
        std::printf("%s%.17g", sep, v);
        sep = "\t";
    }
    std::printf("\n");
}

void dump(const chart::Chart& c) {
    for (size_t i = 0; i < c.notes.size(); ++i) {
        const chart::onpu& n = c.notes[i];
        print_row({static_cast<double>(i), n.id, static_cast<double>(n.kind), n.ichi, n.ms, n.pos,
                   n.width, n.up, n.oya});
    }
}

void tempo(const chart::Chart& c) {
    const chart::TempoMap& t = c.tempo;
    for (int i = 0; i <= t.BPM_NUMBER; ++i)
        print_row({static_cast<double>(i), t.BPMS[i], t.BPM[i], t.BPM_REALTIME[i]});
}

int check(const chart::Chart& c) {
    for (const chart::problem& p : c.problems) std::printf("%d: %s\n", p.line, p.message.c_str());
    if (!c.problems.empty()) return 1;

    std::map<int, int> by_kind;
    for (const chart::onpu& n : c.notes) ++by_kind[n.kind];
    std::string kinds;
    for (const auto& [kind, count] : by_kind)
        kinds += (kinds.empty() ? "" : ", ") + std::string("kind ") + std::to_string(kind) + ": " +
                 std::to_string(count);
    // Length runs from the start of the music to the last note.
    const double length = c.notes.empty() ? 0 : c.notes.back().ms / 1000;
    const double per_second = length > 0 ? c.notes.size() / length : 0;
    std::printf("%zu notes (%s), length %.2f s, %.2f notes per second\n", c.notes.size(),
                kinds.empty() ? "none" : kinds.c_str(), length, per_second);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string_view command = argv[1];
    if (command != "dump" && command != "tempo" && command != "check") return usage();

    std::vector<std::string> lines;
    std::string why;
    if (!chart::read_lines(argv[2], lines, &why)) {
        std::fprintf(stderr, "tsbtool: cannot read chart file %s (%s)\n", argv[2], why.c_str());
        return 2;
    }
    const chart::Chart c = chart::load_chart(lines);
    if (command == "dump") dump(c);
    else if (command == "tempo") tempo(c);
    else return check(c);
    return 0;
}
