// Creating the song select screen: reading a catalogue (the shipped library's 49 rows, and 1,000)
// and looking up its best scores (four a row) in a save file that holds a record for every one
// of them. The baseline reads the bytes of the same two files and splits them into lines: the
// least that reading them can cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

// The catalogue and a save file holding a best score for each of its charts, in a data folder
// of their own for the time of one benchmark.
class Catalogue {
public:
    explicit Catalogue(int rows) : rows_(rows), data_(make_catalogue(rows)) {
        pf::GameSetup setup;
        setup.install = [](pf::World& w) { w.register_screen(0, [](pf::World&) {}); };
        pf::headless::Options options;
        options.data_dir = data_;
        options.load_fonts = false;
        session_ = std::make_unique<pf::headless::Session>(setup, options);
        session_->start();
        reset_game_state();
        make_save_file(rows);
    }
    ~Catalogue() {
        session_.reset();
        std::filesystem::remove_all(data_);
    }
    int rows() const { return rows_; }
    std::string catalogue_path() const { return data_ + "/songlist.tsf"; }
    pf::headless::Session& session() { return *session_; }

private:
    int rows_;
    std::string data_;
    std::unique_ptr<pf::headless::Session> session_;
};

void BM_SelectCreate(benchmark::State& state) {
    Catalogue cat(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        select_screen* screen = cat.session().world().create<select_screen>();
        benchmark::DoNotOptimize(screen->songs.data());
        if (screen->song_num != cat.rows()) state.SkipWithError("catalogue rows missing");
        state.PauseTiming();
        screen->destroy();
        cat.session().frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectCreate)->Arg(49)->Arg(1000)->Unit(benchmark::kMillisecond);

void read_and_split(const std::string& path, std::string& bytes, std::vector<std::string_view>& lines) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    lines.clear();
    for (size_t from = 0; from < bytes.size();) {
        size_t to = bytes.find('\n', from);
        if (to == std::string::npos) to = bytes.size();
        lines.emplace_back(bytes.data() + from, to - from);
        from = to + 1;
    }
}

// Baseline: the catalogue's and the save file's bytes read and split into lines.
void BM_SelectCreateBaseline(benchmark::State& state) {
    Catalogue cat(static_cast<int>(state.range(0)));
    const std::string save = savedata_path();
    std::string catalogue_bytes, save_bytes;
    std::vector<std::string_view> catalogue_lines, save_lines;
    for (auto _ : state) {
        read_and_split(cat.catalogue_path(), catalogue_bytes, catalogue_lines);
        read_and_split(save, save_bytes, save_lines);
        benchmark::DoNotOptimize(catalogue_lines.data());
        benchmark::DoNotOptimize(save_lines.data());
        benchmark::ClobberMemory();
        if (int(catalogue_lines.size()) != cat.rows() || save_lines.size() < 8 * size_t(cat.rows()))
            state.SkipWithError("lines missing");
    }
}
BENCHMARK(BM_SelectCreateBaseline)->Arg(49)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
