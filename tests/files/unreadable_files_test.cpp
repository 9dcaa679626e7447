// Every file the game reads, replaced by something that opens but cannot be read: a folder, or a
// link to /proc/self/mem (opening it works, reading its first page fails with EIO; the tests
// run as root, so a file without permissions would still read). Each loader must say which
// file cannot be read and why, and go on as it does for a missing file, never throwing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/session.h"
#include "chart/chart.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/text.h"
#include "play/play_chart.h"
#include "select/song_list.h"
#include "state/game_state.h"

namespace {

namespace fs = std::filesystem;

enum class Stand { folder, failing_read };

// A data folder whose files link to the build's data, with `name` replaced.
class DataFolder {
public:
    DataFolder(const std::string& name, Stand stand) {
        dir_ = fs::temp_directory_path() / ("tessoria-files-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        const fs::path from = TESSORIA_DATA_DIR;
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = dir_ / fs::relative(e.path(), from);
            if (e.is_directory()) fs::create_directories(to);
            else fs::create_symlink(e.path(), to);
        }
        const fs::path target = dir_ / name;
        fs::remove(target);
        fs::create_directories(target.parent_path());
        replace(target.string(), stand);
    }
    ~DataFolder() { fs::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

    static void replace(const std::string& target, Stand stand) {
        if (stand == Stand::folder) fs::create_directory(target);
        else fs::create_symlink("/proc/self/mem", target);
    }
    static const char* reason(Stand stand) { return stand == Stand::folder ? "Is a directory" : "Input/output error"; }

private:
    fs::path dir_;
};

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const Stand kStands[] = {Stand::folder, Stand::failing_read};

TEST(UnreadableFiles, EachLoaderNamesTheFileAndItsReasonAndGoesOn) {
    // What each loader does with its file, run in a session over the data folder; the log must
    // hold every one of `expect`.
    const struct Case {
        const char* file;
        std::function<void()> load;
        std::vector<std::string> expect;
    } cases[] = {
        {"songlist.tsf",
         [] { EXPECT_TRUE(load_catalogue().empty()); },
         {"songlist.tsf cannot be read ("}},
        {"sprites/manifest.tsv",
         [] {
             // The manifest was read as the session started; drawing goes on without images.
             EXPECT_EQ(pf::image("fade_black"), pf::kNone);
             pf::draw_image(pf::image("fade_black"), 0, 10, 10);
         },
         {"sprites/manifest.tsv cannot be read ("}},
        {"ogg/aurora_gate.ogg",
         [] {
             const pf::StreamId s = pf::audio_create_stream("ogg/aurora_gate.ogg", 3);
             EXPECT_FALSE(pf::audio_stream_ok(s));
             EXPECT_DOUBLE_EQ(pf::audio_stream_length(s), 3);  // a silent clock of the given length
         },
         {"ogg/aurora_gate.ogg cannot be read (", "plays as silence"}},
        {"bitmap/aurora_gate.0.tsb",
         [] {
             gs().SONG_KEYWORD = "aurora_gate";
             gs().SONG_HARD = 0;
             play::PlayState st;
             play::load_play_chart(st);
             EXPECT_EQ(gs().ONPU_CNT, 0);
             EXPECT_TRUE(st.onpu.empty());
         },
         {"bitmap/aurora_gate.0.tsb"}},
        {"shaders/shader0.frag",
         [] { EXPECT_FALSE(pf::shader_set("shader0")); },
         {"shader0.frag cannot be read (", "drawing goes on without it"}},
        {"font.ttf",
         [] { EXPECT_EQ(pf::font_add("font.ttf", 20, false), pf::kNone); },
         {"font.ttf cannot be read ("}},
    };
    for (const Case& c : cases)
        for (const Stand stand : kStands) {
            SCOPED_TRACE(std::string(c.file) + ": " + DataFolder::reason(stand));
            const DataFolder data(c.file, stand);
            pf::headless::Options options;
            options.data_dir = data.path();
            options.load_fonts = false;
            gs() = GameState{};
            testing::internal::CaptureStderr();
            std::string log;
            try {
                auto session = test::start_session([&](pf::World&) { c.load(); }, options);
                session->frame(2);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "threw " << e.what();
            }
            log = testing::internal::GetCapturedStderr();
            for (const std::string& part : c.expect) EXPECT_TRUE(holds(log, part)) << "missing \"" << part << "\" in " << log;
            if (std::string(c.file) != "bitmap/aurora_gate.0.tsb")  // the chart's reason: below
                EXPECT_TRUE(holds(log, DataFolder::reason(stand))) << log;
        }
}

TEST(UnreadableFiles, TheChartReaderGivesTheReason) {
    for (const Stand stand : kStands) {
        const DataFolder data("bitmap/aurora_gate.0.tsb", stand);
        std::vector<std::string> lines{"stale"};
        std::string why;
        EXPECT_FALSE(chart::read_lines(data.path() + "/bitmap/aurora_gate.0.tsb", lines, &why));
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(why, DataFolder::reason(stand));
    }
}

// The font and the system sounds are needed to start: the message box names the file, says it
// cannot be read and why, and the game stops (load_resources fails) instead of crashing.
TEST(UnreadableFiles, AStartFileThatCannotBeReadStopsTheGameWithAMessage) {
    for (const char* file : {"font.ttf", "system_sound/title.ogg"})
        for (const Stand stand : kStands) {
            SCOPED_TRACE(std::string(file) + ": " + DataFolder::reason(stand));
            const DataFolder data(file, stand);
            pf::headless::Options options;
            options.data_dir = data.path();
            options.load_fonts = false;
            gs() = GameState{};
            bool loaded = true;
            auto session = test::start_session([&](pf::World&) { loaded = load_resources(); }, options);
            EXPECT_FALSE(loaded);
            ASSERT_EQ(session->messages().size(), 1u);
            const std::string& m = session->messages()[0];
            EXPECT_TRUE(holds(m, std::string("\"") + file + "\" cannot be read (" + DataFolder::reason(stand))) << m;
        }
}

// The save file's own handling lies elsewhere; here only its store must load as empty.
TEST(UnreadableFiles, TheSaveStoreLoadsEmptyFromWhatCannotBeRead) {
    for (const Stand stand : kStands) {
        auto session = test::start_session([](pf::World&) {});
        const std::string path = pf::save_path("savedata");
        fs::remove_all(path);
        DataFolder::replace(path, stand);
        pf::IniFile ini;
        EXPECT_NO_THROW(ini = pf::IniFile(path));
        EXPECT_EQ(ini.load_result(), pf::ReadResult::unreadable);
        EXPECT_FALSE(ini.has("player", "name"));
        fs::remove_all(path);
    }
}

}  // namespace
