#include "state/save_data.h"

#include "platform/system.h"
#include "state/game_state.h"
#include "state/score_percent.h"

namespace {
const char* const kPlayer = "player";
const char* const kAchieve = "achieve";

std::string whole(double v) { return pf::number_text(v); }

std::string score_section(double game_dif) { return "score." + whole(game_dif); }

std::string score_key(double song_id, double hard, const char* field) {
    return whole(song_id) + "." + whole(hard) + "." + field;
}

// The persisted numbers of the "player" section, in the file's order (the nickname comes first).
struct NumberKey {
    const char* key;
    double GameState::*field;
    double fallback;
};
const NumberKey kPlayerNumbers[] = {
    {"playerexp", &GameState::PLAYEREXP, 1},   {"speed", &GameState::SPEED, 3},
    {"autoplay", &GameState::AUTOPLAY, 0},     {"language", &GameState::LANGUAGE, 0},
    {"railnumber", &GameState::RAIL_NUMBER, 3}, {"autoreset", &GameState::AUTO_RESET, 1},
    {"offsetgb", &GameState::OFFSET_GB, -10},  {"gamedif", &GameState::GAME_DIF, 1},
};
const NumberKey kAchieveNumbers[] = {
    {"starttime", &GameState::START_TIME, 0},     {"playtimes", &GameState::PLAY_TIMES, 0},
    {"cleartimes", &GameState::CLEAR_TIMES, 0},   {"allcombo", &GameState::ALLCOMBO_TIMES, 0},
    {"allcombon", &GameState::ALLCOMBO_NUM, 0},   {"allmiss", &GameState::ALL_MISS, 0},
    {"alltime", &GameState::ALL_TIME, 0},         {"pause_times", &GameState::PAUSE_TIMES, 0},
    {"retry_times", &GameState::RETRY_TIMES, 0}, {"back_times", &GameState::BACK_TIMES, 0},
};
}  // namespace

std::string savedata_path() { return pf::save_path("savedata"); }

void load_save_data() {
    GameState& g = gs();
    const pf::IniFile file(savedata_path());
    g.PLAYERNAME = file.read_string(kPlayer, "playername", "");
    for (const NumberKey& k : kPlayerNumbers) g.*k.field = file.read_real(kPlayer, k.key, k.fallback);
    for (const NumberKey& k : kAchieveNumbers) g.*k.field = file.read_real(kAchieve, k.key, k.fallback);
    for (int s = 0; s < 17; ++s) g.SPEED_TIMES[s] = file.read_real(kAchieve, "speed_times" + whole(s), 0);
    for (int d = 0; d < 4; ++d) g.HARD_TIMES[d] = file.read_real(kAchieve, "hard_times" + whole(d), 0);
    for (int d = 0; d < 3; ++d) g.DIF_TIMES[d] = file.read_real(kAchieve, "dif_times" + whole(d), 0);
    for (int id = kSongTimesFirst; id < kSongTimesEnd; ++id)
        g.set_song_times(id, file.read_real(kAchieve, "song_times" + whole(id), 0));
}

void save_data() {
    const GameState& g = gs();
    pf::IniFile file(savedata_path());
    file.write_string(kPlayer, "playername", g.PLAYERNAME);
    for (const NumberKey& k : kPlayerNumbers) file.write_real(kPlayer, k.key, g.*k.field);
    for (const NumberKey& k : kAchieveNumbers) file.write_real(kAchieve, k.key, g.*k.field);
    for (int s = 0; s < 17; ++s) file.write_real(kAchieve, "speed_times" + whole(s), g.SPEED_TIMES[s]);
    for (int d = 0; d < 4; ++d) file.write_real(kAchieve, "hard_times" + whole(d), g.HARD_TIMES[d]);
    for (int d = 0; d < 3; ++d) file.write_real(kAchieve, "dif_times" + whole(d), g.DIF_TIMES[d]);
    for (int id = kSongTimesFirst; id < kSongTimesEnd; ++id)
        if (g.song_times(id) != 0) file.write_real(kAchieve, "song_times" + whole(id), g.song_times(id));
    if (!file.save()) pf::log("cannot write the save file " + savedata_path());
}

BestScores::BestScores(double game_dif) : file_(savedata_path()), section_(score_section(game_dif)) {}

double BestScores::best(double song_id, double hard) const {
    const double s = file_.read_real(section_, score_key(song_id, hard, "S"), 0);
    const double f = file_.read_real(section_, score_key(song_id, hard, "F"), 1);
    // A record with no notes counts as no record rather than a division by zero.
    return score_percent(s, f);
}

double read_best_score(double song_id, double hard) { return BestScores(gs().GAME_DIF).best(song_id, hard); }

void write_best_score(double song_id, double hard, double hits, double notes) {
    pf::IniFile file(savedata_path());
    const std::string section = score_section(gs().GAME_DIF);
    file.write_real(section, score_key(song_id, hard, "S"), hits);
    file.write_real(section, score_key(song_id, hard, "F"), notes);
    if (!file.save()) pf::log("cannot write the save file " + savedata_path());
}

void delete_save_data() {
    const std::string path = savedata_path();
    if (pf::file_exists(path) && !pf::file_delete(path)) pf::log("cannot delete the save file " + path);
}
