// The game's save file load and save: any file loads into a state of finite numbers and a name
// no longer than the file, and saving that state and loading it again gives the same state.
//
// The save folder is the only machine service that loading and saving use; a small backend
// serves it from a fresh folder (on tmpfs where there is one, since every save is flushed).
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/text.h"
#include "state/game_state.h"
#include "state/save_data.h"

// load_resources shares its file with the state record; the fuzzer never loads resources.
namespace pf {
StreamId audio_create_stream(std::string_view, double) { std::abort(); }
FontId font_add(std::string_view, int, bool) { std::abort(); }
}  // namespace pf

namespace {

class SaveFolderBackend final : public pf::Backend {
public:
    explicit SaveFolderBackend(std::string dir) : dir_(std::move(dir)) {}
    double now_ms() override { return 0; }
    void sample_input(pf::InputFrame&) override {}
    bool quit_requested() override { return false; }
    int window_width() override { return 1920; }
    int window_height() override { return 1080; }
    bool window_has_focus() override { return true; }
    void window_set_size(int, int) override {}
    void window_set_min_size(int, int) override {}
    void window_toggle_fullscreen() override {}
    bool window_fullscreen() override { return false; }
    std::string os_language() override { return "en"; }
    pf::LocalTime local_time() override { return {2026, 1, 1, 0, 0, 0}; }
    void show_message(std::string_view) override {}
    std::string get_string(std::string_view, std::string_view initial) override { return std::string(initial); }
    std::string save_dir() override { return dir_; }
    pf::Tilt device_tilt() override { return {}; }
    int display_orientation() override { return 0; }
    void set_double_tap_detection(bool) override {}

private:
    std::string dir_;
};

// A fresh folder for this run, removed when the run ends.
std::string make_save_folder() {
    namespace fs = std::filesystem;
    static std::string made;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    made = (base / ("tessoria-fuzz-save-" + std::to_string(::getpid()))).string();
    fs::create_directories(made);
    std::atexit([] { std::filesystem::remove_all(made); });
    return made + "/";
}

// Every persisted number of the record, in one list.
std::vector<double> persisted_numbers(const GameState& g) {
    std::vector<double> out = {g.SPEED,       g.GAME_DIF,      g.OFFSET_GB,      g.AUTO_RESET,   g.AUTOPLAY,
                               g.RAIL_NUMBER, g.LANGUAGE,      g.PLAYEREXP,      g.START_TIME,   g.PLAY_TIMES,
                               g.CLEAR_TIMES, g.ALLCOMBO_TIMES, g.ALLCOMBO_NUM,  g.ALL_MISS,     g.ALL_TIME,
                               g.PAUSE_TIMES, g.RETRY_TIMES,   g.BACK_TIMES};
    out.insert(out.end(), std::begin(g.SPEED_TIMES), std::end(g.SPEED_TIMES));
    out.insert(out.end(), std::begin(g.HARD_TIMES), std::end(g.HARD_TIMES));
    out.insert(out.end(), std::begin(g.DIF_TIMES), std::end(g.DIF_TIMES));
    for (int id = kSongTimesFirst; id < kSongTimesEnd; ++id) out.push_back(g.song_times(id));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SaveFolderBackend backend(make_save_folder());
    pf::set_backend(&backend);
    {
        std::ofstream out(savedata_path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    gs() = GameState{};
    load_save_data();
    const GameState first = gs();
    const std::vector<double> numbers = persisted_numbers(first);
    for (double v : numbers)
        if (!std::isfinite(v)) std::abort();
    // Unescaping never makes a text longer than the file it came from.
    if (first.PLAYERNAME.size() > size) std::abort();

    save_data();
    gs() = GameState{};
    load_save_data();
    if (gs().PLAYERNAME != first.PLAYERNAME || persisted_numbers(gs()) != numbers) std::abort();
    return 0;
}
