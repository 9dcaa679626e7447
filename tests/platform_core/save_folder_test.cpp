// Choosing the save folder: the XDG data folder's "tessoria", else the default under the home
// folder, else none at all; never the working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/save_folder.h"

namespace {

namespace fs = std::filesystem;

// Besides an empty home folder, the fixture holds a regular file: no folder can be made beneath
// it, whatever rights the test runs with.
class SaveFolderTest : public ::testing::Test {
protected:
    SaveFolderTest() {
        char name[] = "/tmp/tessoria-folder-test-XXXXXX";
        dir_ = ::mkdtemp(name);
        fs::create_directory(dir_ / "home");
        std::ofstream(dir_ / "a file") << "x";
    }
    ~SaveFolderTest() override { fs::remove_all(dir_); }

    // Runs the choice with stderr captured. The log is overwritten on each call, so it holds the
    // messages of the latest choice only.
    std::string choose(const char* xdg, const std::string& home, std::string& log) {
        testing::internal::CaptureStderr();
        const std::string folder = pf::choose_save_folder(xdg, home.c_str());
        log = testing::internal::GetCapturedStderr();
        return folder;
    }
    std::string home() const { return (dir_ / "home").string(); }
    // The closing slash is part of the result.
    std::string home_default() const { return home() + "/.local/share/tessoria/"; }
    fs::path dir_;
};

TEST_F(SaveFolderTest, TheXdgDataFolderIsMadeAndUsedQuietly) {
    std::string log;
    const std::string xdg = (dir_ / "data").string();
    EXPECT_EQ(choose(xdg.c_str(), home(), log), xdg + "/tessoria/");
    EXPECT_TRUE(fs::is_directory(xdg + "/tessoria"));
    EXPECT_EQ(log, "");
    EXPECT_EQ(choose(nullptr, home(), log), home_default());
    EXPECT_TRUE(fs::is_directory(home_default()));
    EXPECT_EQ(log, "");
    EXPECT_EQ(choose("", home(), log), home_default());  // an empty variable counts as unset
}

TEST_F(SaveFolderTest, AFolderThatCannotBeMadeIsNamedAndTheDefaultTakesItsPlace) {
    const std::string file = (dir_ / "a file").string();
    // Three unusable values: a regular file, a path beneath one, and a relative path. The message
    // has to name both the folder that failed and the one used instead.
    for (const std::string& xdg : {file, file + "/deeper", std::string("relative/data")}) {
        SCOPED_TRACE(xdg);
        std::string log;
        EXPECT_EQ(choose(xdg.c_str(), home(), log), home_default());
        EXPECT_NE(log.find(xdg + "/tessoria/"), std::string::npos) << log;
        EXPECT_NE(log.find(home_default()), std::string::npos) << log;
    }
    // A relative value must be refused outright, or the folder would appear in the working folder.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(SaveFolderTest, WhereNoFolderCanBeMadeTheGameSavesNowhere) {
    const std::string file = (dir_ / "a file").string();
    std::string log;
    // With the file as home too, both candidates fail, and the result is an empty string.
    EXPECT_EQ(choose(file.c_str(), file, log), "");
    EXPECT_NE(log.find(file + "/tessoria/"), std::string::npos) << log;
    EXPECT_NE(log.find(file + "/.local/share/tessoria/"), std::string::npos) << log;
    EXPECT_NE(log.find("without saving"), std::string::npos) << log;
    // An empty home leaves no default to fall back on, so nothing is tried at the file system's
    // root.
    EXPECT_EQ(choose(nullptr, "", log), "");
    EXPECT_NE(log.find("without saving"), std::string::npos) << log;
}

}  // namespace
