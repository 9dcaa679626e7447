// One frame of the play screen at the densest second of a 5,000-note chart: the whole update
// (clock, judgement, note sounds, hit lights, holds, scoring, effect ageing) and the drawing of
// the field, the effect pools and the HUD, recorded by the headless backend. The play runs on
// autoplay with two fingers held, with the game's own art and font, so hits, sparks, popups and
// touch markers are all drawn as in a real play. Its baseline is the sprite batch's: the same
// number of vertices written into a plain array.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "baseline_quads.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "play/game_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNotes = 5000;
constexpr int kFramesPerSecond = 60;

// Sprites' worth of vertices (six to a sprite) in a frame of the densest second, as the last
// run of BM_PlayFrame built them: the baseline writes as many.
int g_play_quads = 0;

// Seconds of song alternate between verses of 14 notes and choruses of 36 in blocks of 16, so the
// 5,000 notes last 200 s; notes come in pairs on two lanes, with a two-node hold after every
// fourth pair. 240 BPM with BEAT 1: a measure is one second.
struct Generated {
    std::vector<double> seconds;  // note times, in order
    double densest_second = 0;    // start of the first second with the most notes
};

Generated write_chart(const std::string& path) {
    Generated g;
    std::ofstream out(path);
    out << "#OFFSET=0;\n#BPM_NUMBER=1;\n#BEAT=1;\n#BPM[0]=240;\n#BPMS[0]=0;\n";
    int id = 1, best = 0;
    for (int second = 0; id <= kNotes; ++second) {
        const int per_second = (second / 16) % 2 == 1 ? 36 : 14;
        if (per_second > best) best = per_second, g.densest_second = 2 + second;
        for (int k = 0; k < per_second && id <= kNotes; k += 2) {
            const double t = 2 + second + double(k) / per_second;
            const int pair = id / 2;
            const bool hold = pair % 4 == 3;
            const int lane = (pair * 5) % 12;
            out << "<" << id << "><" << (hold ? 1 : (pair % 3 == 0 ? 5 : 1)) << "><" << t << "><" << lane
                << "><2><0><0>\n";
            g.seconds.push_back(t);
            ++id;
            if (id > kNotes) break;
            if (hold) {
                out << "<" << id << "><7><" << t + 0.4 << "><" << lane + 1 << "><2><0><" << id - 1 << ">\n";
                g.seconds.push_back(t + 0.4);
            } else {
                out << "<" << id << "><1><" << t << "><" << lane + 3 << "><2><0><0>\n";
                g.seconds.push_back(t);
            }
            ++id;
        }
    }
    std::sort(g.seconds.begin(), g.seconds.end());
    return g;
}

// A data folder with the game's own art, font and sounds and the generated chart beside them.
std::string make_data_folder(const std::string& chart_keyword, Generated& generated) {
    char name[] = "/tmp/tessoria-bench-play-XXXXXX";
    const std::string dir = ::mkdtemp(name);
    for (const fs::directory_entry& e : fs::directory_iterator(TESSORIA_DATA_DIR))
        if (e.path().filename() != "bitmap") fs::create_directory_symlink(e.path(), dir + "/" + e.path().filename().string());
    fs::create_directories(dir + "/bitmap");
    generated = write_chart(dir + "/bitmap/" + chart_keyword + ".3.tsb");
    return dir;
}

void BM_PlayFrame(benchmark::State& state) {
    Generated generated;
    const std::string dir = make_data_folder("bench", generated);
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        reset_game_state();
        load_resources();
        GameState& g = gs();
        g.SONG_KEYWORD = "bench";
        g.SONG_NAME = "Benchmark";
        g.SONG_ARTIST = "Tessoria";
        g.SONG_HARD = 3;
        g.SONG_RANK = 14;
        g.SONG_ID = 1;
        g.AUTOPLAY = true;
        g.GAME_DIF = 0;
        w.register_screen(rGame, [](pf::World& world) { world.create<game_screen>(); });
    };
    setup.first_screen = rGame;
    pf::headless::Options options;
    options.data_dir = dir;

    // Each iteration is one frame of the densest second. After its 60 frames a fresh screen is
    // played up to that second again, untimed.
    const int lead_in = 200 + static_cast<int>(generated.densest_second * kFramesPerSecond);
    std::unique_ptr<pf::headless::Session> session;
    int frames_left = 0;
    double vertices = 0;
    for (auto _ : state) {
        if (frames_left == 0) {
            state.PauseTiming();
            session.reset();
            session = std::make_unique<pf::headless::Session>(setup, options);
            session->start();
            session->pointer_down(0, 700, 900);
            session->pointer_down(1, 1200, 900);
            session->frame(lead_in);
            frames_left = kFramesPerSecond;
            state.ResumeTiming();
        }
        session->frame();
        --frames_left;
        vertices += pf::last_frame_vertices();
    }
    g_play_quads = int(vertices / 6 / double(state.iterations()) + 0.5);
    state.counters["quads"] = g_play_quads;
    const game_screen* play = session->world().first<game_screen>();
    state.counters["sparks"] =
        double(std::count_if(play->st.lp.begin(), play->st.lp.end(), [](const auto& s) { return s.lp_use == 1; }));
    state.counters["popups"] =
        double(std::count_if(play->st.ht.begin(), play->st.ht.end(), [](const auto& s) { return s.ht_use == 1; }));
    session.reset();
    const auto first = std::lower_bound(generated.seconds.begin(), generated.seconds.end(), generated.densest_second);
    const auto last = std::lower_bound(generated.seconds.begin(), generated.seconds.end(), generated.densest_second + 1);
    state.counters["notes_in_second"] = double(last - first);
    fs::remove_all(dir);
}
BENCHMARK(BM_PlayFrame)->Iterations(10 * kFramesPerSecond)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameBaseline(benchmark::State& state) {
    if (g_play_quads == 0) return state.SkipWithError("BM_PlayFrame did not run first");
    std::vector<pf::render::Vertex> out;
    for (auto _ : state) bench::write_quads(out, g_play_quads);
    state.counters["quads"] = g_play_quads;
}
BENCHMARK(BM_PlayFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
