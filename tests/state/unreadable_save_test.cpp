// A save file that cannot be read is kept aside, never written over; where it cannot even be
// moved, the run plays without saving.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/session.h"
#include "../support/file_bytes.h"
#include "platform/storage.h"
#include "state/game_state.h"
#include "state/save_data.h"

namespace {

namespace fs = std::filesystem;

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
std::string bytes_of(const char (&s)[N]) {
    // N counts the literal's closing NUL, hence N - 1. Passing the length keeps NULs inside the
    // text, where a construction from the pointer alone would stop at the first one.
    return std::string(s, N - 1);
}

// The game state is global, so it is reset here; otherwise values from an earlier row or test
// would pass for loaded ones.
std::unique_ptr<pf::headless::Session> fresh(pf::headless::Options options = {}) {
    gs() = GameState{};
    options.load_fonts = false;
    return test::start_session([](pf::World&) {}, options);
}

// The headless clock's local time is 2026-12-22 09:05:00.
const std::string kAside = "savedata.unreadable-20261222-090500";

// Captures stderr around the load alone, so the log holds nothing that the session's start or a
// later save printed.
std::string load_and_log() {
    testing::internal::CaptureStderr();
    load_save_data();
    return testing::internal::GetCapturedStderr();
}

TEST(UnreadableSave, BytesThatAreNoTextAreMovedAsideAndAFreshSaveBegins) {
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"a NUL byte", bytes_of("[player]\nplayername=Rin\n\0\n[achieve]\nplaytimes=9\n")},
        {"random bytes", bytes_of("\x8f\x03\xd1[player]\xfa\x9c=\xe0\n\x7f\xc3\x28speed=5\x81\xfe")},
        {"UTF-16", bytes_of("\xff\xfe[\0p\0l\0a\0y\0e\0r\0]\0\n\0")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto s = fresh();
        const fs::path dir = s->save_dir();
        spill(dir / "savedata", r.bytes);
        // Spoiled on purpose: the 0 expected below then proves that the load reset the field and
        // did not merely leave it alone.
        gs().PLAY_TIMES = 5;
        const std::string log = load_and_log();
        // The first row has a readable playername before its NUL byte, so an empty name shows that
        // no part of such a file is taken over.
        EXPECT_EQ(gs().PLAYERNAME, "");
        EXPECT_EQ(gs().PLAY_TIMES, 0);
        EXPECT_EQ(gs().SPEED, 3);
        ASSERT_TRUE(fs::exists(dir / kAside));
        EXPECT_EQ(slurp(dir / kAside), r.bytes);
        // Loading only moves the file; a new savedata appears with the next save_data().
        EXPECT_FALSE(fs::exists(dir / "savedata"));
        EXPECT_NE(log.find(kAside), std::string::npos) << log;

        gs().PLAYERNAME = "Mika";
        save_data();
        EXPECT_EQ(pf::IniFile((dir / "savedata").string()).read_string("player", "playername", ""), "Mika");
        EXPECT_EQ(slurp(dir / kAside), r.bytes);
    }
}

TEST(UnreadableSave, AFolderInItsPlaceIsMovedAsideWithWhatItHolds) {
    auto s = fresh();
    const fs::path dir = s->save_dir();
    fs::create_directory(dir / "savedata");
    // The folder is not empty, so the move has to carry its contents along.
    spill(dir / "savedata" / "note", "keep me");
    const std::string log = load_and_log();
    EXPECT_EQ(slurp(dir / kAside / "note"), "keep me");
    EXPECT_NE(log.find(kAside), std::string::npos) << log;
    save_data();
    // A save after the move puts a readable file where the folder stood.
    EXPECT_EQ(pf::IniFile((dir / "savedata").string()).load_result(), pf::ReadResult::ok);
}

TEST(UnreadableSave, AnEarlierKeptFileIsNeverReplaced) {
    auto s = fresh();
    const fs::path dir = s->save_dir();
    spill(dir / kAside, "first");
    spill(dir / (kAside + "-2"), "second");
    // The NUL written out at the end stays in the bytes (8 in all), and it alone makes this
    // otherwise valid line unreadable.
    const std::string bytes = bytes_of("speed=4\0");
    spill(dir / "savedata", bytes);
    const std::string log = load_and_log();
    EXPECT_EQ(slurp(dir / kAside), "first");
    EXPECT_EQ(slurp(dir / (kAside + "-2")), "second");
    // The plain name and "-2" are both taken, so the suffix counts on to "-3".
    EXPECT_EQ(slurp(dir / (kAside + "-3")), bytes);
    EXPECT_NE(log.find(kAside + "-3"), std::string::npos) << log;
}

TEST(UnreadableSave, AFileWithAFewBrokenLinesIsReadAsItIs) {
    auto s = fresh();
    const fs::path dir = s->save_dir();
    // Bytes that are not UTF-8 inside a value are kept as they are: a nickname may hold anything.
    spill(dir / "savedata",
          "[player]\nplayername=\xff\xfeRin\n\x01 stray line\n???\nspeed=7\nlanguage=lots\n[[[\n"
          "[achieve]\nplaytimes=4\n");
    const std::string log = load_and_log();
    EXPECT_EQ(gs().PLAYERNAME, "\xff\xfeRin");
    EXPECT_EQ(gs().SPEED, 7);
    // A value that is no number gives Language::ja, and the lines after it are still read.
    EXPECT_EQ(gs().LANGUAGE, Language::ja);
    EXPECT_EQ(gs().PLAY_TIMES, 4);
    EXPECT_FALSE(fs::exists(dir / kAside));
    EXPECT_EQ(log.find("unreadable"), std::string::npos) << log;
}

// A save folder whose path is so long that "savedata" and "savedata.tmp" fit inside the
// system's limit but the kept name does not: even root cannot move the file there.
TEST(UnreadableSave, WhereItCannotBeMovedNothingIsEverWritten) {
    // The process id keeps runs side by side out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("tessoria-long-" + std::to_string(::getpid()));
    // Each pass adds a slash and at most 200 letters, which keeps every folder name below the
    // usual limit of 255 bytes. The - 1 pays for the slash, so the loop ends at exactly 4069.
    std::string dir = base.string();
    while (dir.size() < 4069) dir += "/" + std::string(std::min<std::size_t>(200, 4069 - dir.size() - 1), 'd');
    dir += "/";
    // With Linux's path limit of 4096 bytes, closing NUL included, "savedata.tmp" ends at 4082 and
    // fits, while the 35 characters of the kept name would reach 4105.
    ASSERT_EQ(dir.size(), 4070u);
    {
        pf::headless::Options options;
        options.save_dir = dir;
        auto s = fresh(options);
        const std::string bytes = bytes_of("[player]\nplayername=Rin\n\0\n");
        spill(dir + "savedata", bytes);
        const std::string log = load_and_log();
        EXPECT_EQ(gs().PLAYERNAME, "");
        EXPECT_NE(log.find("without saving"), std::string::npos) << log;
        gs().PLAYERNAME = "Mika";
        gs().PLAY_TIMES = 3;
        save_data();
        gs().GAME_DIF = 1;
        // A best score is a second way to the save file, so it has to hold back just as
        // save_data() does.
        write_best_score(10000, 0, 5, 10);
        EXPECT_EQ(slurp(dir + "savedata"), bytes);
        // Not even the first step of a write may happen, so no temporary file is left either.
        EXPECT_FALSE(fs::exists(dir + "savedata.tmp"));
    }
    // Comes after the inner block, so the session has ended before its save folder is deleted.
    fs::remove_all(base);
}

}  // namespace
