// Chart loading as the play screen does it: reading the file, the header pass, time column, note
// lines, time ordering and hold linking of a generated chart whose lines are written out of time
// order (random, or backward), so that the ordering does real work. The baseline reads the same
// file and converts every number in it with std::from_chars: the least that reading it can cost.
// A standard library without from_chars for reals (the browser build's) converts them with
// strtod there, as the chart reader itself does everywhere.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "platform/storage.h"

namespace {

enum class LineOrder { random, reverse };

// `notes` notes on a grid of 32 per measure, over four tempo changes: taps and flicks, and a
// two-node hold after every fourth note. Positions are written as a chart editor writes them.
std::vector<std::string> generated_chart(int notes, LineOrder order) {
    std::vector<std::string> header = {"#OFFSET=0.25;", "#BPM_NUMBER=4;", "#BPM[0]=140;",
                                       "#BPM[1]=175;",  "#BPMS[1]=16;",   "#BPM[2]=87.5;",
                                       "#BPMS[2]=48;",  "#BPM[3]=140;",   "#BPMS[3]=64;"};
    std::vector<std::string> body;
    for (int i = 0; i < notes; ++i) {
        const int id = i + 1;
        const int kind = i % 4 == 0 ? 1 : (i % 4 == 1 ? 6 : (i % 4 == 2 ? 7 : 5));
        const int parent = kind == 6 || kind == 7 ? id - 1 : 0;
        body.push_back("<" + std::to_string(id) + "><" + std::to_string(kind) + "><" + pf::format_number(i / 32.0) +
                       "><" + std::to_string(i % 14) + "><2><0><" + std::to_string(parent) + ">");
    }
    if (order == LineOrder::reverse) {
        std::reverse(body.begin(), body.end());
    } else {
        std::mt19937 rng(20261222);
        std::shuffle(body.begin(), body.end(), rng);
    }
    header.insert(header.end(), body.begin(), body.end());
    return header;
}

// The generated chart as a file, removed when the benchmark ends.
class ChartFile {
public:
    ChartFile(int notes, LineOrder order)
        : path_("/tmp/tessoria-bench-chart-" + std::to_string(::getpid()) + "-" + std::to_string(notes) + ".tsb") {
        std::ofstream out(path_, std::ios::binary);
        for (const std::string& line : generated_chart(notes, order)) out << line << "\r\n";
    }
    ~ChartFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_ChartLoad(benchmark::State& state, int notes, LineOrder order) {
    const ChartFile file(notes, order);
    for (auto _ : state) {
        std::vector<std::string> lines;
        if (!chart::read_lines(file.path(), lines)) state.SkipWithError("the chart file cannot be read");
        chart::Chart c = chart::load_chart(lines);
        benchmark::DoNotOptimize(c.notes.data());
        if (c.notes.size() != static_cast<size_t>(notes)) state.SkipWithError("notes were dropped");
    }
    state.SetLabel(order == LineOrder::random ? "lines in random time order" : "lines in reverse time order");
    state.SetItemsProcessed(state.iterations() * notes);
}

// Baseline: the file's bytes read at once, and every number in them converted.
void BM_ChartLoadBaseline(benchmark::State& state, int notes, LineOrder order) {
    const ChartFile file(notes, order);
    std::string bytes;
    for (auto _ : state) {
        std::ifstream in(file.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        double sum = 0;
        int count = 0;
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            if ((*p >= '0' && *p <= '9') || *p == '-') {
                double value = 0;
#if defined(__cpp_lib_to_chars)
                const auto r = std::from_chars(p, end, value);
                if (r.ec == std::errc()) {
                    sum += value, ++count, p = r.ptr;
                    continue;
                }
#else
                char* next = nullptr;
                value = std::strtod(p, &next);  // the string's NUL ends the last number
                if (next != p) {
                    sum += value, ++count, p = next;
                    continue;
                }
#endif
            }
            ++p;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
        if (count < 7 * notes) state.SkipWithError("numbers were missed");
    }
    state.SetItemsProcessed(state.iterations() * notes);
}

[[maybe_unused]] const bool registered = [] {
    for (const auto& [notes, order] : {std::pair{10000, LineOrder::random}, std::pair{100000, LineOrder::reverse}}) {
        const std::string n = std::to_string(notes);
        benchmark::RegisterBenchmark(("BM_ChartLoad/" + n).c_str(), BM_ChartLoad, notes, order)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ChartLoadBaseline/" + n).c_str(), BM_ChartLoadBaseline, notes, order)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
