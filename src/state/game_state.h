// The global game state: the one record that outlives a screen. Settings, the player's record
// and statistics, the chosen song, the last play's counters and the resources loaded at boot.
//
// Each group is a struct of its own and GameState is all of them, so every field keeps the
// game's own upper-case name at its use (`gs().SPEED`, `gs().SONG_ID`), and a group can still be
// taken or handed over whole (`gs().chosen_song() = ...`, `gs().resources()`).
//
// Counts, the experience and the offset are reals: the save file holds any finite number for
// them (a count saturates at the largest one rather than wrap) and reads back what it holds.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"
#include "state/language.h"
#include "state/tutorial_song.h"

// A count of the player's record: whole, never negative, saturating at the largest finite real.
using Count = double;

// The touch rule sets, by GAME_DIF.
namespace rule_set {
inline constexpr int every_touch = 0;
inline constexpr int two_touches = 1;  // only the first two held touch points count
inline constexpr int fresh_touch = 2;  // kind-1 notes need a new touch
}  // namespace rule_set

// Settings (persisted).
struct Settings {
    int SPEED = 3;
    int GAME_DIF = rule_set::two_touches;
    double OFFSET_GB = -10;
    // Where notes are drawn against when they are judged, in ms: a display that shows the field
    // late wants the notes drawn that much further along. Set by the calibration.
    int OFFSET_VISUAL = 0;
    bool AUTO_RESET = true;
    bool AUTOPLAY = false;
    int RAIL_NUMBER = 3;
    Language LANGUAGE = Language::ja;
    // Where the window can draw finer than one pixel to a window unit: whether it does.
    bool HIGH_RES = true;
    // The sound groups' volumes in whole percent, 0..100 (the options step them by 10); the note
    // sounds can be off, which keeps their volume for when they are on again.
    int VOLUME_MUSIC = 100;
    int VOLUME_NOTES = 100;
    int VOLUME_SCREENS = 100;
    bool NOTE_SOUNDS = true;
    // A short vibration on each hit, where the device has one.
    bool VIBRATION = false;
};

// Player record and play statistics (persisted).
struct PlayerRecord {
    std::string PLAYERNAME;
    double PLAYEREXP = 1;
    int START_TIME = 0;  // year x 10000 + month x 100 + day; 0 not yet set
    Count PLAY_TIMES = 0;
    Count CLEAR_TIMES = 0;
    Count ALLCOMBO_TIMES = 0;
    Count ALLCOMBO_NUM = 0;
    Count ALL_MISS = 0;
    Count ALL_TIME = 0;
    Count PAUSE_TIMES = 0;
    Count RETRY_TIMES = 0;
    Count BACK_TIMES = 0;
    Count SPEED_TIMES[17] = {};
    Count HARD_TIMES[4] = {};
    Count DIF_TIMES[3] = {};

    // Plays started per song id. Ids 10000..10999 are persisted; others live for the run only.
    Count song_times(int id) const;
    void add_song_time(int id);
    void set_song_times(int id, Count count);

private:
    Count song_times_saved_[1000] = {};
    std::map<int, Count> song_times_other_;
};

// The song the next play uses, as the select screen or the boot hands it over in one assignment
// (not persisted). Its chart difficulty SONG_HARD is chosen apart and stays across plays. The
// level and the length are the catalogue's numbers as it holds them (a level may be any size;
// the experience it earns saturates).
struct ChosenSong {
    int SONG_ID = 0;
    std::string SONG_NAME;
    std::string SONG_ARTIST;
    double SONG_RANK = 1;
    std::string SONG_KEYWORD = tutorial_song::kKeyword;
    double SONG_LENGTH = 1;  // seconds
};

// The tutorial as the chosen song.
inline ChosenSong tutorial_chosen_song() {
    using namespace tutorial_song;
    return {kId, kName, kArtist, kRank, kKeyword, kLength};
}

// The last play: the counters of the play in progress or of the last one (not persisted).
struct LastPlay {
    int COMBO = 0;
    int MAXCOMBO = 0;
    int HIT = 0;
    double SCORE = 0;
    int ONPU_CNT = 1;
    // For each note of the last play hit by a fresh press: the press's song time − the note's
    // ms (play/hit_timing.h). Empty under AUTOPLAY.
    std::vector<double> HIT_TIMING;
};

// Loaded resources: made once at boot, kept for the whole run.
struct Resources {
    pf::FontId FONT_S = pf::kNone;
    pf::FontId FONT_M = pf::kNone;
    pf::FontId FONT_L = pf::kNone;
    pf::StreamId BGM_INIT = pf::kNone;
    pf::StreamId BGM_TITLE = pf::kNone;
    pf::StreamId SE_ONPU = pf::kNone;
    pf::StreamId BGM_RESULT = pf::kNone;
};

struct GameState : Settings, PlayerRecord, ChosenSong, LastPlay, Resources {
    int SONG_HARD = 0;  // chart difficulty 0..3 of the chosen song

    // Display and program.
    int gui_width = 0;
    int gui_height = 0;
    double VERSION = 0.1;
    // False when the run plays without saving: no save folder could be made, or the save file
    // could be neither read nor moved aside. Set by the boot's load; every write then skips.
    bool saving = true;

    Settings& settings() { return *this; }
    const Settings& settings() const { return *this; }
    PlayerRecord& record() { return *this; }
    const PlayerRecord& record() const { return *this; }
    ChosenSong& chosen_song() { return *this; }
    const ChosenSong& chosen_song() const { return *this; }
    LastPlay& last_play() { return *this; }
    const LastPlay& last_play() const { return *this; }
    Resources& resources() { return *this; }
    const Resources& resources() const { return *this; }
};

inline constexpr int kSongTimesFirst = 10000;
inline constexpr int kSongTimesEnd = 11000;

// The one record of the running program.
GameState& gs();
// Builds the record anew, as at program start (a restart after a data reset).
void reset_game_state();

// Load resources: the three fonts and the four system sounds, in that order. A missing
// "font.ttf" or system sound shows a message naming the file and returns false; the caller
// then exits with a non-zero status.
bool load_resources();
