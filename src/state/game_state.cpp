/*
 * Owns the one game state record behind gs(), rebuilds it on a reset and fills its resource
 * handles at boot. Song play counts pass through one id test that sends them to a fixed array or
 * to a map, so reads and writes agree on where a count lives. Loading checks that the files can be
 * read, then makes only the handles that are still none, which is why a reset carries them over.
 */
#include "state/game_state.h"

#include <memory>

#include "platform/audio.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {
std::unique_ptr<GameState> g_state = std::make_unique<GameState>();

// Id 10000 gives index 0 and 10999 gives 999, the array's last slot; 11000 returns false and
// leaves index unset.
bool saved_index(int id, int& index) {
    if (id >= kSongTimesFirst && id < kSongTimesEnd) {
        index = id - kSongTimesFirst;
        return true;
    }
    return false;
}

bool require_file(const char* name) {
    const std::string path = pf::data_path(name);
    std::string why;
    const pf::ReadResult r = pf::probe_file(path, &why);
    if (r == pf::ReadResult::ok) return true;
    pf::show_message(std::string("Tessoria cannot start: the file \"") + name + "\" " +
                     (r == pf::ReadResult::missing ? "is missing (looked in " + path + ")."
                                                   : "cannot be read (" + why + "; at " + path + ")."));
    return false;
}
}  // namespace

GameState& gs() { return *g_state; }

void reset_game_state() {
    const GameState& old = *g_state;
    auto fresh = std::make_unique<GameState>();
    // The resources live for the whole run; a restart keeps them.
    fresh->resources() = old.resources();
    // The old record is destroyed here, so the resources are copied first, and a reference taken
    // from gs() before the reset dangles afterwards.
    g_state = std::move(fresh);
}

Count PlayerRecord::song_times(int id) const {
    int i;
    if (saved_index(id, i)) return song_times_saved_[i];
    auto it = song_times_other_.find(id);
    // An id with no count yet reads as 0 without adding a map entry.
    return it == song_times_other_.end() ? 0 : it->second;
}

void PlayerRecord::add_song_time(int id) { set_song_times(id, song_times(id) + 1); }

void PlayerRecord::set_song_times(int id, Count count) {
    int i;
    if (saved_index(id, i)) song_times_saved_[i] = count;
    else song_times_other_[id] = count;
}

bool load_resources() {
    static const char* const kSounds[] = {"system_sound/init.ogg", "system_sound/title.ogg",
                                          "system_sound/onpu.ogg", "system_sound/result.ogg"};
    GameState& g = gs();
    if (!require_file("font.ttf")) return false;
    for (const char* s : kSounds)
        if (!require_file(s)) return false;
    // Fonts and streams are made once; a restart finds them already loaded.
    if (g.FONT_S == pf::kNone) g.FONT_S = pf::font_add("font.ttf", 20, true);
    if (g.FONT_M == pf::kNone) g.FONT_M = pf::font_add("font.ttf", 32, false);
    if (g.FONT_L == pf::kNone) g.FONT_L = pf::font_add("font.ttf", 48, true);
    if (g.FONT_S == pf::kNone || g.FONT_M == pf::kNone || g.FONT_L == pf::kNone) {
        pf::show_message("Tessoria cannot start: the file \"font.ttf\" cannot be read.");
        return false;
    }
    // Handles and paths pair by position, so this array must keep the order of kSounds.
    pf::StreamId* streams[] = {&g.BGM_INIT, &g.BGM_TITLE, &g.SE_ONPU, &g.BGM_RESULT};
    for (int i = 0; i < 4; ++i)
        if (*streams[i] == pf::kNone) *streams[i] = pf::audio_create_stream(kSounds[i]);
    return true;
}
