// The global game state: the one record that outlives a screen. Settings, the player's record
// and statistics, the chosen song, the last play's counters and the resources loaded at boot.
// Fields keep the game's own upper-case names; every screen reads and writes them directly.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

struct GameState {
    // Settings (persisted).
    double SPEED = 3;
    double GAME_DIF = 1;
    double OFFSET_GB = -10;
    // Where notes are drawn against when they are judged, in ms: a display that shows the field
    // late wants the notes drawn that much further along. Set by the calibration.
    double OFFSET_VISUAL = 0;
    double AUTO_RESET = 1;
    double AUTOPLAY = 0;
    double RAIL_NUMBER = 3;
    double LANGUAGE = 0;

    // Player record and play statistics (persisted).
    std::string PLAYERNAME;
    double PLAYEREXP = 1;
    double START_TIME = 0;
    double PLAY_TIMES = 0;
    double CLEAR_TIMES = 0;
    double ALLCOMBO_TIMES = 0;
    double ALLCOMBO_NUM = 0;
    double ALL_MISS = 0;
    double ALL_TIME = 0;
    double PAUSE_TIMES = 0;
    double RETRY_TIMES = 0;
    double BACK_TIMES = 0;
    double SPEED_TIMES[17] = {};
    double HARD_TIMES[4] = {};
    double DIF_TIMES[3] = {};

    // Current song (not persisted).
    double SONG_ID = 0;
    std::string SONG_NAME;
    std::string SONG_ARTIST;
    double SONG_HARD = 0;
    double SONG_RANK = 1;
    std::string SONG_KEYWORD = "tutorial";
    double SONG_LENGTH = 1;

    // Last play (not persisted).
    double COMBO = 0;
    double MAXCOMBO = 0;
    double HIT = 0;
    double SCORE = 0;
    double ONPU_CNT = 1;
    // For each note of the last play hit by a fresh press: the press's song time − the note's
    // ms (play/hit_timing.h). Empty under AUTOPLAY.
    std::vector<double> HIT_TIMING;

    // Loaded resources: made once at boot, kept for the whole run.
    pf::FontId FONT_S = pf::kNone;
    pf::FontId FONT_M = pf::kNone;
    pf::FontId FONT_L = pf::kNone;
    pf::StreamId BGM_INIT = pf::kNone;
    pf::StreamId BGM_TITLE = pf::kNone;
    pf::StreamId SE_ONPU = pf::kNone;
    pf::StreamId BGM_RESULT = pf::kNone;

    // Display and program.
    double gui_width = 0;
    double gui_height = 0;
    double VERSION = 0.1;
    // False when the run plays without saving: no save folder could be made, or the save file
    // could be neither read nor moved aside. Set by the boot's load; every write then skips.
    bool saving = true;

    // Plays started per song id. Ids 10000..10999 are persisted; others live for the run only.
    double song_times(double id) const;
    void add_song_time(double id);
    void set_song_times(double id, double count);

private:
    double song_times_saved_[1000] = {};
    std::map<double, double> song_times_other_;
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
