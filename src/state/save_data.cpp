#include "state/save_data.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/system.h"
#include "state/game_state.h"
#include "state/score_percent.h"
#include "state/state_number.h"

namespace {
const char* const kPlayer = "player";
const char* const kAchieve = "achieve";

std::string whole(double v) { return pf::number_text(v); }

std::string score_section(double game_dif) { return "score." + whole(game_dif); }

std::string score_key(double song_id, double hard, const char* field) {
    return whole(song_id) + "." + whole(hard) + "." + field;
}

// What a stored number may be: within low..high, and whole where the game counts in steps.
struct Range {
    double low, high;
    bool whole;
};
// Counts and the play time are whole and never negative; the largest finite double stands for
// "more than can be counted", so that adding to one never makes it infinite.
constexpr Range kCount{0, DBL_MAX, true};

// The persisted numbers of the "player" section, in the file's order (the nickname comes first);
// a number read for a whole field is made whole and kept within its range first (read_within).
// The settings keep the ranges of the screens that change them (a speed of 0 stays: the options
// screen and the select screen raise it); the offset stays within 10 s either way.
struct NumberKey {
    const char* key;
    double (*get)(const GameState&);
    void (*set)(GameState&, double);
    double fallback;
    Range range;
};
template <auto Field>
constexpr NumberKey number_key(const char* key, double fallback, Range range) {
    return {key, [](const GameState& g) { return as_number(g.*Field); },
            [](GameState& g, double n) { from_number(n, g.*Field); }, fallback, range};
}
const NumberKey kPlayerNumbers[] = {
    number_key<&GameState::PLAYEREXP>("playerexp", 1, {1, DBL_MAX, false}),
    number_key<&GameState::SPEED>("speed", 3, {0, 16, true}),
    number_key<&GameState::AUTOPLAY>("autoplay", 0, {0, 1, true}),
    number_key<&GameState::LANGUAGE>("language", 0, {0, 2, true}),
    number_key<&GameState::RAIL_NUMBER>("railnumber", 3, {0, 4, true}),
    number_key<&GameState::AUTO_RESET>("autoreset", 1, {0, 1, true}),
    number_key<&GameState::OFFSET_GB>("offsetgb", -10, {-kOffsetLimitMs, kOffsetLimitMs, false}),
    number_key<&GameState::GAME_DIF>("gamedif", 1, {0, 2, true}),
    number_key<&GameState::OFFSET_VISUAL>("offsetvisual", 0, {-1000, 1000, true}),
    number_key<&GameState::HIGH_RES>("highres", 1, {0, 1, true}),
    number_key<&GameState::VOLUME_MUSIC>("volumemusic", 100, {0, 100, true}),
    number_key<&GameState::VOLUME_NOTES>("volumenotes", 100, {0, 100, true}),
    number_key<&GameState::VOLUME_SCREENS>("volumescreens", 100, {0, 100, true}),
    number_key<&GameState::NOTE_SOUNDS>("notesounds", 1, {0, 1, true}),
    number_key<&GameState::VIBRATION>("vibration", 0, {0, 1, true}),
};
const NumberKey kAchieveNumbers[] = {
    number_key<&GameState::START_TIME>("starttime", 0, {0, 99991231, true}),  // YYYYMMDD
    number_key<&GameState::PLAY_TIMES>("playtimes", 0, kCount),
    number_key<&GameState::CLEAR_TIMES>("cleartimes", 0, kCount),
    number_key<&GameState::ALLCOMBO_TIMES>("allcombo", 0, kCount),
    number_key<&GameState::ALLCOMBO_NUM>("allcombon", 0, kCount),
    number_key<&GameState::ALL_MISS>("allmiss", 0, kCount),
    number_key<&GameState::ALL_TIME>("alltime", 0, kCount),
    number_key<&GameState::PAUSE_TIMES>("pause_times", 0, kCount),
    number_key<&GameState::RETRY_TIMES>("retry_times", 0, kCount),
    number_key<&GameState::BACK_TIMES>("back_times", 0, kCount),
};

// The shortest text of a number that reads back as it (for the log: 1e308 rather than its digits).
std::string shortest(double v) { return pf::format_number(v); }

// A stored number within its range: the nearest value inside (the nearest whole one where the
// game counts in steps). read_real has already turned anything not finite into the default.
double read_within(const pf::IniFile& file, const char* section, const std::string& key, double fallback,
                   Range range) {
    const double stored = file.read_real(section, key, fallback);
    const double v = std::clamp(range.whole ? std::round(stored) : stored, range.low, range.high);
    if (v != stored)
        pf::log("the save file's " + key + " " + shortest(stored) + " is out of range; reading " + shortest(v));
    return v;
}

std::string date_time_suffix() {
    const pf::LocalTime t = pf::local_time();
    char buf[64];
    std::snprintf(buf, sizeof buf, ".unreadable-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// The boot found something at the save file's place that it cannot read. It is kept, moved aside
// under a name of its own, and the run starts from a fresh save; where it cannot even be moved,
// the run saves nothing rather than write over it.
void keep_unreadable_save(const pf::IniFile& file) {
    const std::string& path = file.path();
    std::string why;
    const std::string kept = pf::move_aside(path, date_time_suffix(), &why);
    if (!kept.empty()) {
        pf::log("the save file " + path + " cannot be read (" + file.load_problem() + "); kept it as " + kept +
                " and started a fresh save");
        return;
    }
    gs().saving = false;
    pf::log("the save file " + path + " cannot be read (" + file.load_problem() + ") nor moved aside (" + why +
            "); playing without saving, the file is left as it is");
}

// The platform words a few texts of its own (the browser's messages about its storage) in the
// player's language. A save without a nickname is a new player's, whose language the boot
// takes from the system when it asks for the name.
void tell_language(const GameState& g) {
    if (!g.PLAYERNAME.empty()) pf::set_game_language(language_code(g.LANGUAGE));
}

// Whether a write may go ahead: the run saves, and what stands at the path now is readable (or
// missing), so that the write replaces nothing it could not read.
bool may_write(const pf::IniFile& file) {
    if (!gs().saving || file.path().empty()) return false;
    if (file.load_result() != pf::ReadResult::unreadable) return true;
    pf::log("the save file " + file.path() + " cannot be read (" + file.load_problem() + "); not writing over it");
    return false;
}
}  // namespace

std::string savedata_path() { return pf::save_path("savedata"); }

void load_save_data() {
    GameState& g = gs();
    g.saving = true;
    pf::IniFile file(savedata_path());
    if (file.path().empty()) {
        // The save folder's choice has said why.
        g.saving = false;
    } else if (file.load_result() == pf::ReadResult::unreadable) {
        keep_unreadable_save(file);
        file = pf::IniFile();
    }
    g.PLAYERNAME = file.read_string(kPlayer, "playername", "");
    for (const NumberKey& k : kPlayerNumbers) k.set(g, read_within(file, kPlayer, k.key, k.fallback, k.range));
    for (const NumberKey& k : kAchieveNumbers) k.set(g, read_within(file, kAchieve, k.key, k.fallback, k.range));
    for (int s = 0; s < 17; ++s) g.SPEED_TIMES[s] = read_within(file, kAchieve, "speed_times" + whole(s), 0, kCount);
    for (int d = 0; d < 4; ++d) g.HARD_TIMES[d] = read_within(file, kAchieve, "hard_times" + whole(d), 0, kCount);
    for (int d = 0; d < 3; ++d) g.DIF_TIMES[d] = read_within(file, kAchieve, "dif_times" + whole(d), 0, kCount);
    for (int id = kSongTimesFirst; id < kSongTimesEnd; ++id)
        g.set_song_times(id, read_within(file, kAchieve, "song_times" + whole(id), 0, kCount));
    tell_language(g);
}

void save_data() {
    const GameState& g = gs();
    tell_language(g);
    pf::IniFile file(savedata_path());
    if (!may_write(file)) return;
    file.write_string(kPlayer, "playername", g.PLAYERNAME);
    for (const NumberKey& k : kPlayerNumbers) file.write_real(kPlayer, k.key, k.get(g));
    for (const NumberKey& k : kAchieveNumbers) file.write_real(kAchieve, k.key, k.get(g));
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
    if (!may_write(file)) return;
    const std::string section = score_section(gs().GAME_DIF);
    file.write_real(section, score_key(song_id, hard, "S"), hits);
    file.write_real(section, score_key(song_id, hard, "F"), notes);
    if (!file.save()) pf::log("cannot write the save file " + savedata_path());
}

bool delete_save_data() {
    const std::string path = savedata_path();
    if (path.empty() || !pf::path_taken(path) || pf::file_delete(path)) return true;
    pf::log("cannot delete the save file " + path);
    return false;
}
