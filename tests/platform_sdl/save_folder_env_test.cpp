// The game's save folder under an environment whose XDG data folder cannot hold one.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_system.h"

namespace {

namespace fs = std::filesystem;

TEST(SdlSaveFolder, AnXdgDataHomeThatIsAFileFallsBackToTheHomeDefaultNotTheWorkingFolder) {
    // mkdtemp writes the unique name over the X characters, so this must be a writable array and
    // not a literal.
    char name[] = "/tmp/tessoria-pref-test-XXXXXX";
    const fs::path dir = ::mkdtemp(name);
    // A regular file cannot have a folder beneath it, even for root.
    std::ofstream(dir / "file") << "x";
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    // The values are copied because setenv may invalidate what getenv returned. The old pointers
    // serve below just to tell unset from empty.
    const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
    ::setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);
    ::setenv("HOME", dir.c_str(), 1);
    testing::internal::CaptureStderr();
    const std::string folder = pf::sdl::preference_dir();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder, dir.string() + "/.local/share/tessoria/");
    // The log must name the folder that failed.
    EXPECT_NE(log.find((dir / "file").string() + "/tessoria/"), std::string::npos) << log;
    // The checks above are EXPECTs, so a failure still reaches this clean-up.
    if (old_xdg) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (old_home) ::setenv("HOME", saved_home.c_str(), 1);
    else ::unsetenv("HOME");
    fs::remove_all(dir);
}

}  // namespace
