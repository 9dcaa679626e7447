// The game's save file load and save: any file loads into a state whose every number lies within
// what its global can mean and a name no longer than the file; a file that cannot be read is
// kept aside unchanged; saving the state writes no number that is not finite, and loading it
// again gives the same state.
//
// The save folder is the only machine service that loading and saving use; a small backend
// serves it from a fresh folder (on tmpfs where there is one, since every save is flushed).
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/text.h"
#include "state/game_state.h"
#include "state/state_number.h"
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

namespace fs = std::filesystem;

// A fresh folder for this run, removed when the run ends.
std::string make_save_folder() {
    static std::string made;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    made = (base / ("tessoria-fuzz-save-" + std::to_string(::getpid()))).string();
    fs::create_directories(made);
    std::atexit([] { std::filesystem::remove_all(made); });
    return made + "/";
}

bool within(double v, double low, double high, bool whole) {
    return std::isfinite(v) && v >= low && v <= high && (!whole || v == std::floor(v));
}

// Every persisted number lies within its range, written out here apart from the loader's table.
bool within_ranges(const GameState& g) {
    const double most = DBL_MAX;
    bool ok = within(g.PLAYEREXP, 1, most, false) && within(g.SPEED, 0, 16, true) &&
              within(g.AUTOPLAY, 0, 1, true) && within(as_number(g.LANGUAGE), 0, 2, true) &&
              within(g.RAIL_NUMBER, 0, 4, true) && within(g.AUTO_RESET, 0, 1, true) &&
              within(g.OFFSET_GB, -10000, 10000, false) && within(g.GAME_DIF, 0, 2, true) &&
              within(g.START_TIME, 0, 99991231, true);
    for (double c : {g.PLAY_TIMES, g.CLEAR_TIMES, g.ALLCOMBO_TIMES, g.ALLCOMBO_NUM, g.ALL_MISS, g.ALL_TIME,
                     g.PAUSE_TIMES, g.RETRY_TIMES, g.BACK_TIMES})
        ok = ok && within(c, 0, most, true);
    for (double c : g.SPEED_TIMES) ok = ok && within(c, 0, most, true);
    for (double c : g.HARD_TIMES) ok = ok && within(c, 0, most, true);
    for (double c : g.DIF_TIMES) ok = ok && within(c, 0, most, true);
    for (int id = kSongTimesFirst; id < kSongTimesEnd; ++id) ok = ok && within(g.song_times(id), 0, most, true);
    return ok;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the game wrote a number that is not finite under one of the keys it writes (the keys it
// does not write, zero song counts among them, keep whatever the file held).
bool wrote_non_finite(const pf::IniFile& file, const GameState& g) {
    std::vector<std::pair<const char*, std::string>> keys;
    for (const char* k :
         {"playerexp", "speed", "autoplay", "language", "railnumber", "autoreset", "offsetgb", "gamedif"})
        keys.emplace_back("player", k);
    for (const char* k : {"starttime", "playtimes", "cleartimes", "allcombo", "allcombon", "allmiss", "alltime",
                          "pause_times", "retry_times", "back_times"})
        keys.emplace_back("achieve", k);
    for (int s = 0; s < 17; ++s) keys.emplace_back("achieve", "speed_times" + std::to_string(s));
    for (int d = 0; d < 4; ++d) keys.emplace_back("achieve", "hard_times" + std::to_string(d));
    for (int d = 0; d < 3; ++d) keys.emplace_back("achieve", "dif_times" + std::to_string(d));
    for (int id = kSongTimesFirst; id < kSongTimesEnd; ++id)
        if (g.song_times(id) != 0) keys.emplace_back("achieve", "song_times" + std::to_string(id));
    for (const auto& [section, key] : keys) {
        const std::string v = file.read_string(section, key, "0");
        if (v.find("inf") != std::string::npos || v.find("nan") != std::string::npos) return true;
    }
    return false;
}

// Every persisted number of the record, in one list.
std::vector<double> persisted_numbers(const GameState& g) {
    std::vector<double> out = {as_number(g.SPEED),       as_number(g.GAME_DIF),   g.OFFSET_GB,
                               as_number(g.AUTO_RESET),  as_number(g.AUTOPLAY),   as_number(g.RAIL_NUMBER),
                               as_number(g.LANGUAGE),    g.PLAYEREXP,             as_number(g.START_TIME),
                               g.PLAY_TIMES,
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
    static const std::string folder = make_save_folder();
    static SaveFolderBackend backend(folder);
    pf::set_backend(&backend);
    // Each input starts from an empty folder: an earlier input's kept file must not pile up.
    std::error_code ec;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder, ec)) left.push_back(entry.path());
    for (const fs::path& p : left) fs::remove_all(p, ec);
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(savedata_path(), std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    gs() = GameState{};
    load_save_data();
    const GameState first = gs();
    if (!first.saving) std::abort();  // the folder is writable, so an unreadable file can be moved
    if (!within_ranges(first)) std::abort();
    // Unescaping never makes a text longer than the file it came from.
    if (first.PLAYERNAME.size() > size) std::abort();
    // A file the loader would not read was kept aside as it was.
    if (!pf::path_taken(savedata_path())) {
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            kept = kept || (entry.path().filename().string().starts_with("savedata.unreadable-") &&
                            slurp(entry.path().string()) == input);
        if (!kept) std::abort();
    }
    const std::vector<double> numbers = persisted_numbers(first);

    save_data();
    if (wrote_non_finite(pf::IniFile(savedata_path()), first)) std::abort();
    gs() = GameState{};
    load_save_data();
    if (gs().PLAYERNAME != first.PLAYERNAME || persisted_numbers(gs()) != numbers) std::abort();
    return 0;
}
