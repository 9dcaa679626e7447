/*
 * Checks load_resources, which is first called from the session's start callback. One test runs it
 * on a data folder that lacks one file and expects a single message naming that file. The other
 * loads the full data, then calls it again and expects the font id to stay the same. Both blank
 * the shared gs() before the session starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../support/session.h"
#include "state/game_state.h"

namespace {
// A data folder holding copies of the real data, less the named file.
std::string data_without(const std::string& missing) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and the first four characters of the missing name
    // ("font", "syst") keep the two cases apart.
    const fs::path dir = fs::temp_directory_path() / ("tessoria-res-" + std::to_string(::getpid()) + missing.substr(0, 4));
    // A folder left by an earlier run has to go, because copy_file fails on a file that already
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "system_sound");
    for (const char* f : {"font.ttf", "system_sound/init.ogg", "system_sound/title.ogg", "system_sound/onpu.ogg",
                          "system_sound/result.ogg"})
        if (f != missing) fs::copy_file(fs::path(TESSORIA_DATA_DIR) / f, dir / f);
    return dir.string();
}
}  // namespace

TEST(Resources, AMissingFileIsNamedInAMessageAndFails) {
    for (const std::string missing : {"font.ttf", "system_sound/onpu.ogg"}) {
        pf::headless::Options options;
        options.data_dir = data_without(missing);
        gs() = GameState{};
        // Starts as the opposite of the expected result, so a callback that never ran would fail
        // the check.
        bool loaded = true;
        auto session = test::start_session([&](pf::World&) { loaded = load_resources(); }, options);
        EXPECT_FALSE(loaded) << missing;
        ASSERT_EQ(session->messages().size(), 1u) << missing;
        EXPECT_NE(session->messages()[0].find(missing), std::string::npos) << session->messages()[0];
        std::filesystem::remove_all(options.data_dir);
    }
}

TEST(Resources, LoadsTheFontsAndStreamsOnce) {
    gs() = GameState{};
    bool loaded = false;
    auto session = test::start_session([&](pf::World&) { loaded = load_resources(); });
    ASSERT_TRUE(loaded);
    const GameState& g = gs();
    EXPECT_NE(g.FONT_S, pf::kNone);
    EXPECT_NE(g.FONT_M, pf::kNone);
    EXPECT_NE(g.FONT_L, pf::kNone);
    EXPECT_NE(g.BGM_RESULT, pf::kNone);
    const pf::FontId before = g.FONT_S;
    EXPECT_TRUE(load_resources());
    EXPECT_EQ(gs().FONT_S, before);
}
