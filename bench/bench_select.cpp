// Creating the song select screen: reading a 1,000-row catalogue and looking up its 4,000 best
// scores in a save file that holds a record for every one of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/storage.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/save_data.h"

namespace {

std::string make_catalogue(int rows) {
    char name[] = "/tmp/tessoria-bench-select-XXXXXX";
    const std::string dir = ::mkdtemp(name);
    std::ofstream out(dir + "/songlist.tsf");
    for (int i = 0; i < rows; ++i)
        out << "<" << 10000 + i << "><Song number " << i << "><Artist " << i % 37 << "><song" << i
            << "><120-180><" << 90 + i % 120 << "><" << 20 + i % 30 << "><E:" << 1 + i % 5 << "><N:" << 4 + i % 5
            << "><H:" << 7 + i % 5 << ".5><U:" << (i % 7 == 0 ? 0 : 11 + i % 4) << ">\n";
    return dir;
}

// One record (hits and notes) per row and chart difficulty under the current game difficulty.
void make_save_file(int rows) {
    pf::IniFile file(savedata_path());
    const std::string section = "score." + pf::number_text(gs().GAME_DIF);
    for (int i = 0; i < rows; ++i)
        for (int d = 0; d < 4; ++d) {
            const std::string key = std::to_string(10000 + i) + "." + std::to_string(d);
            file.write_real(section, key + ".S", 100 + i % 50);
            file.write_real(section, key + ".F", 200 + d);
        }
    file.save();
}

void BM_SelectCreate(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string data = make_catalogue(rows);
    pf::GameSetup setup;
    setup.install = [](pf::World& w) { w.register_screen(0, [](pf::World&) {}); };
    pf::headless::Options options;
    options.data_dir = data;
    options.load_fonts = false;
    {
        pf::headless::Session session(setup, options);
        session.start();
        reset_game_state();
        make_save_file(rows);
        for (auto _ : state) {
            select_screen* screen = session.world().create<select_screen>();
            benchmark::DoNotOptimize(screen->songs.data());
            if (screen->song_num != rows) state.SkipWithError("catalogue rows missing");
            state.PauseTiming();
            screen->destroy();
            session.frame();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_SelectCreate)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
