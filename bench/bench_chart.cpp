// Chart loading: header pass, note lines, time ordering and hold linking of a generated chart.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chart/chart.h"

namespace {

// A chart of `notes` notes over a few tempo changes: taps and flicks with a hold of two nodes
// after every fourth note, written mostly in time order with some lines out of place.
std::vector<std::string> generated_chart(int notes) {
    std::vector<std::string> lines = {"#OFFSET=0.25;", "#BPM_NUMBER=4;", "#BPM[0]=140;",
                                      "#BPM[1]=175;",  "#BPMS[1]=16;",   "#BPM[2]=87.5;",
                                      "#BPMS[2]=48;",  "#BPM[3]=140;",   "#BPMS[3]=64;"};
    const double step = 400.0 / notes;
    for (int id = 1, made = 0; made < notes; ++id) {
        const double ichi = made * step;
        const int kind = made % 4 == 0 ? 1 : (made % 4 == 1 ? 6 : (made % 4 == 2 ? 7 : 5));
        const int parent = kind == 6 || kind == 7 ? id - 1 : 0;
        lines.push_back("<" + std::to_string(id) + "><" + std::to_string(kind) + "><" +
                        std::to_string(ichi) + "><" + std::to_string(made % 14) + "><2><0><" +
                        std::to_string(parent) + ">");
        ++made;
    }
    for (size_t i = 16; i + 3 < lines.size(); i += 16) std::swap(lines[i], lines[i + 3]);
    return lines;
}

void BM_ChartLoad(benchmark::State& state) {
    const std::vector<std::string> lines = generated_chart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chart::Chart c = chart::load_chart(lines);
        benchmark::DoNotOptimize(c.notes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChartLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
