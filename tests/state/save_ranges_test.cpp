// Every number read from the save file lands within what the game can mean, and no number that
// is not finite is ever written to it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>

#include "../support/session.h"
#include "platform/storage.h"
#include "state/game_state.h"
#include "state/save_data.h"
#include "state/state_number.h"

namespace {

// The state is reset before the session starts, and fonts are left out because these tests check
// only numbers and file text.
std::unique_ptr<pf::headless::Session> fresh() {
    gs() = GameState{};
    pf::headless::Options options;
    options.load_fonts = false;
    return test::start_session([](pf::World&) {}, options);
}

// One case: the text stored under a key, and the number the matching field must hold after a load.
struct Row {
    const char* section;
    const char* key;
    const char* stored;
    double loaded;
    // A plain function pointer is enough, as the lambdas from FIELD capture nothing.
    double (*field)(const GameState&);
};

// The argument is pasted after "g.", so an array element or a call works as well as a plain field:
// FIELD(song_times(10999)) reads g.song_times(10999). as_number brings flags, the language and
// numbers to one type, so a single table can compare them all.
#define FIELD(expr) [](const GameState& g) -> double { return as_number(g.expr); }

// Settings are whole and keep the options screen's ranges (a speed of 0 stays: the options
// screen and the select screen's plus button raise it); counts are whole and at least 0;
// the offset is within 10 s either way; experience at least 1. A value that is not a number,
// or too large to be one, reads as the key's default.
const Row kRows[] = {
    {"player", "railnumber", "20", 4, FIELD(RAIL_NUMBER)},
    {"player", "railnumber", "26", 4, FIELD(RAIL_NUMBER)},
    {"player", "railnumber", "31", 4, FIELD(RAIL_NUMBER)},
    {"player", "railnumber", "-1", 0, FIELD(RAIL_NUMBER)},
    {"player", "railnumber", "2.6", 3, FIELD(RAIL_NUMBER)},
    {"player", "railnumber", "1", 1, FIELD(RAIL_NUMBER)},
    {"player", "offsetgb", "1e308", 10000, FIELD(OFFSET_GB)},
    {"player", "offsetgb", "-1e308", -10000, FIELD(OFFSET_GB)},
    {"player", "offsetgb", "-130", -130, FIELD(OFFSET_GB)},
    {"player", "offsetgb", "12.5", 12.5, FIELD(OFFSET_GB)},
    {"player", "offsetgb", "1e999", -10, FIELD(OFFSET_GB)},
    {"player", "language", "2147483648", 2, FIELD(LANGUAGE)},
    {"player", "language", "-3", 0, FIELD(LANGUAGE)},
    {"player", "language", "1", 1, FIELD(LANGUAGE)},
    {"player", "speed", "2147483648", 16, FIELD(SPEED)},
    {"player", "speed", "-5", 0, FIELD(SPEED)},
    {"player", "speed", "0", 0, FIELD(SPEED)},
    {"player", "speed", "7.4", 7, FIELD(SPEED)},
    {"player", "autoplay", "2", 1, FIELD(AUTOPLAY)},
    {"player", "autoplay", "-1", 0, FIELD(AUTOPLAY)},
    {"player", "autoplay", "0.4", 0, FIELD(AUTOPLAY)},
    {"player", "autoreset", "5", 1, FIELD(AUTO_RESET)},
    {"player", "autoreset", "nan", 1, FIELD(AUTO_RESET)},
    {"player", "gamedif", "3", 2, FIELD(GAME_DIF)},
    {"player", "gamedif", "-1", 0, FIELD(GAME_DIF)},
    {"player", "volumemusic", "250", 100, FIELD(VOLUME_MUSIC)},
    {"player", "volumemusic", "-10", 0, FIELD(VOLUME_MUSIC)},
    {"player", "volumenotes", "55", 55, FIELD(VOLUME_NOTES)},
    {"player", "volumenotes", "nan", 100, FIELD(VOLUME_NOTES)},
    {"player", "volumescreens", "30.4", 30, FIELD(VOLUME_SCREENS)},
    {"player", "notesounds", "3", 1, FIELD(NOTE_SOUNDS)},
    {"player", "notesounds", "-1", 0, FIELD(NOTE_SOUNDS)},
    {"player", "playerexp", "0", 1, FIELD(PLAYEREXP)},
    {"player", "playerexp", "-40", 1, FIELD(PLAYEREXP)},
    {"player", "playerexp", "12.5", 12.5, FIELD(PLAYEREXP)},
    {"player", "playerexp", "1e308", 1e308, FIELD(PLAYEREXP)},
    {"player", "playerexp", "inf", 1, FIELD(PLAYEREXP)},
    {"achieve", "starttime", "20240102", 20240102, FIELD(START_TIME)},
    {"achieve", "starttime", "-20240102", 0, FIELD(START_TIME)},
    {"achieve", "starttime", "1e12", 99991231, FIELD(START_TIME)},
    {"achieve", "playtimes", "-3", 0, FIELD(PLAY_TIMES)},
    {"achieve", "playtimes", "4.4", 4, FIELD(PLAY_TIMES)},
    {"achieve", "playtimes", "1e308", 1e308, FIELD(PLAY_TIMES)},
    {"achieve", "cleartimes", "-1", 0, FIELD(CLEAR_TIMES)},
    {"achieve", "allcombo", "-inf", 0, FIELD(ALLCOMBO_TIMES)},
    {"achieve", "allcombon", "-2", 0, FIELD(ALLCOMBO_NUM)},
    {"achieve", "allmiss", "-1", 0, FIELD(ALL_MISS)},
    {"achieve", "alltime", "-5", 0, FIELD(ALL_TIME)},
    {"achieve", "alltime", "3601.4", 3601, FIELD(ALL_TIME)},
    {"achieve", "pause_times", "-1", 0, FIELD(PAUSE_TIMES)},
    {"achieve", "retry_times", "0.6", 1, FIELD(RETRY_TIMES)},
    {"achieve", "back_times", "-8", 0, FIELD(BACK_TIMES)},
    {"achieve", "speed_times16", "-2", 0, FIELD(SPEED_TIMES[16])},
    {"achieve", "hard_times3", "1.6", 2, FIELD(HARD_TIMES[3])},
    {"achieve", "dif_times0", "1e300", 1e300, FIELD(DIF_TIMES[0])},
    {"achieve", "song_times10999", "-1", 0, FIELD(song_times(10999))},
    {"achieve", "song_times10000", "2.2", 2, FIELD(song_times(10000))},
};

// Takes each row through a file of its own. Whole settings are rounded and then held in range:
// railnumber 2.6 gives 3 and 20 gives 4. Size alone does not make a value invalid: offsetgb 1e308
// is still a finite double and is held at 10000, while 1e999 overflows and falls back to the
// default -10.
TEST(SaveRanges, EveryNumberIsReadWithinWhatTheGameCanMean) {
    auto s = fresh();
    for (const Row& r : kRows) {
        // Names the row in a failure message, since all rows share the same check.
        SCOPED_TRACE(std::string(r.key) + "=" + r.stored);
        {
            // Truncating drops the previous row's key, so the file holds one key only. The inner
            // block closes the stream, which puts the text on disk before the load opens it.
            std::ofstream out(savedata_path(), std::ios::binary | std::ios::trunc);
            out << "[" << r.section << "]\n" << r.key << "=" << r.stored << "\n";
        }
        gs() = GameState{};
        load_save_data();
        // Exact comparison is fine here: the expected values are whole, halves, or the same large
        // literal as the stored text.
        EXPECT_EQ(r.field(gs()), r.loaded);
    }
}

// Checks the refusal twice, first on the ini store itself and then through save_data, which has to
// pass the same guard.
TEST(SaveRanges, ANonFiniteNumberIsNeverWritten) {
    auto s = fresh();
    pf::IniFile file(savedata_path());
    // A finite value goes in first, so that a refused write can be told from one that replaces or
    // removes the key.
    file.write_real("player", "playerexp", 250);
    // A refused write is reported on stderr; the capture keeps that out of the test output and
    // lets the key's name be looked for.
    testing::internal::CaptureStderr();
    file.write_real("player", "playerexp", std::numeric_limits<double>::infinity());
    file.write_real("player", "offsetgb", std::nan(""));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file.read_real("player", "playerexp", 0), 250);  // the old value stays
    // This key had no earlier value, so the refused NaN must leave it absent rather than written
    // as some substitute.
    EXPECT_FALSE(file.has("player", "offsetgb"));
    EXPECT_NE(log.find("playerexp"), std::string::npos) << log;

    // The same through the save: the file's earlier experience is kept, not "inf".
    gs().PLAYERNAME = "Rin";
    gs().PLAYEREXP = 300;
    // Puts 300 in the file, the value the next save must leave alone when experience is infinite.
    save_data();
    gs().PLAYEREXP = std::numeric_limits<double>::infinity();
    gs().ALL_MISS = -std::numeric_limits<double>::infinity();
    testing::internal::CaptureStderr();
    save_data();
    // Ends the capture; the text is dropped because the log was already checked above.
    testing::internal::GetCapturedStderr();
    // A new IniFile reads what is on disk, not what an earlier object still holds. Searching for
    // "inf" finds "-inf" as well, so one search covers both fields.
    const std::string text = pf::IniFile(savedata_path()).serialise();
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    // Clears the infinities from memory, so the 300 below can come only from the file.
    gs() = GameState{};
    load_save_data();
    EXPECT_EQ(gs().PLAYEREXP, 300);
    EXPECT_EQ(gs().ALL_MISS, 0);
}

}  // namespace
