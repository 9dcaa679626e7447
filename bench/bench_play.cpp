// One update of the play screen mid-song: the song clock, judgement of the note table from the
// first pending note, note sounds, hit lights, holds, scoring and the ageing of the effect pools.
// The chart has N notes at ten a second (taps, flicks and two-node holds) and plays on autoplay
// with two fingers held, so hits, sparks and popups are raised as in a real play.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine.h"
#include "platform/headless.h"
#include "play/game_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {

constexpr double kNotesPerSecond = 10;
constexpr int kMeasuredFrames = 3000;  // 50 s of song from its middle on

// 240 BPM with BEAT 1: one measure is one second.
void write_chart(const std::string& path, int notes) {
    std::ofstream out(path);
    out << "#OFFSET=0;\n#BPM_NUMBER=1;\n#BEAT=1;\n#BPM[0]=240;\n#BPMS[0]=0;\n";
    for (int i = 0; i < notes; ++i) {
        const int kind = i % 4 == 0 ? 1 : (i % 4 == 1 ? 6 : (i % 4 == 2 ? 7 : 5));
        const int parent = kind == 6 || kind == 7 ? i : 0;  // ids are 1-based: the note before
        out << "<" << i + 1 << "><" << kind << "><" << 2 + i / kNotesPerSecond << "><" << i % 14 << "><2><0><"
            << parent << ">\n";
    }
}

void BM_PlayFrame(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    char dir_name[] = "/tmp/tessoria-bench-play-XXXXXX";
    const std::string dir = ::mkdtemp(dir_name);
    std::filesystem::create_directories(dir + "/bitmap");
    write_chart(dir + "/bitmap/bench.0.tsb", notes);

    reset_game_state();
    gs().SONG_KEYWORD = "bench";
    gs().SONG_HARD = 0;
    gs().SONG_ID = 1;
    gs().AUTOPLAY = 1;
    gs().GAME_DIF = 0;
    pf::GameSetup setup;
    setup.install = [](pf::World& w) { w.register_screen(rGame, [](pf::World& world) { world.create<game_screen>(); }); };
    setup.first_screen = rGame;
    pf::headless::Options options;
    options.data_dir = dir;
    options.load_fonts = false;
    {
        pf::headless::Session session(setup, options);
        session.start();
        session.pointer_down(0, 700, 900);
        session.pointer_down(1, 1200, 900);
        const double song_s = 2 + notes / kNotesPerSecond;
        session.frame(200 + static_cast<int>(song_s / 2 * 60));
        const game_screen* g = session.world().first<game_screen>();
        for (auto _ : state) session.frame();
        state.counters["pending_from"] = g->st.shindo;
        state.counters["sparks"] = static_cast<double>(
            std::count_if(g->st.lp.begin(), g->st.lp.end(), [](const auto& s) { return s.lp_use == 1; }));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayFrame)->Arg(2000)->Arg(8000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
