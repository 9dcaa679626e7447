// Chart loading: header pass, time column, note lines, time ordering and hold linking of a
// generated chart whose lines are written out of time order (random, or backward), so that the
// ordering does real work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "chart/chart.h"

namespace {

enum class LineOrder { random, reverse };

std::string measure_text(double ichi) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, ichi).ptr;
    return std::string(text, end);
}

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
        body.push_back("<" + std::to_string(id) + "><" + std::to_string(kind) + "><" + measure_text(i / 32.0) +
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

void BM_ChartLoad(benchmark::State& state, int notes, LineOrder order) {
    const std::vector<std::string> lines = generated_chart(notes, order);
    for (auto _ : state) {
        chart::Chart c = chart::load_chart(lines);
        benchmark::DoNotOptimize(c.notes.data());
        if (c.notes.size() != static_cast<size_t>(notes)) state.SkipWithError("notes were dropped");
    }
    state.SetLabel(order == LineOrder::random ? "lines in random time order" : "lines in reverse time order");
    state.SetItemsProcessed(state.iterations() * notes);
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("BM_ChartLoad/10000", BM_ChartLoad, 10000, LineOrder::random)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ChartLoad/100000", BM_ChartLoad, 100000, LineOrder::reverse)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
