// The save file survives a crash at any moment of a write: a writer process saves in a loop and
// is killed at random moments; after each kill the file holds exactly one complete version.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

// A whole save file: the player section and a thousand play counts, all carrying `mark`.
pf::IniFile version(const std::string& path, int mark) {
    pf::IniFile f(path);
    f.write_string("player", "playername", mark == 1 ? "Mika" : "名前=[x];\n\"two\"");
    f.write_real("player", "playerexp", 1000 * mark);
    for (int id = 10000; id < 11000; ++id) f.write_real("achieve", "song_times" + std::to_string(id), mark);
    f.write_real("achieve", "back_times", mark);
    return f;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Saves the two versions in turn until killed; writes one byte to `ready` after its first save.
[[noreturn]] void writer(const pf::IniFile& a, const pf::IniFile& b, int ready) {
    a.save();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(2);
    for (;;) {
        b.save();
        a.save();
    }
}

TEST(SaveCrash, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    const fs::path dir = fs::temp_directory_path() / ("tessoria-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "savedata").string();
    const pf::IniFile a = version(path, 1), b = version(path, 2);
    const std::string text_a = a.serialise(), text_b = b.serialise();
    ASSERT_NE(text_a, text_b);

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    int saw_a = 0, saw_b = 0, leftovers = 0;
    for (int round = 0; round < 200; ++round) {
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            writer(a, b, pipe_fds[1]);
        }
        ::close(pipe_fds[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipe_fds[0], &byte, 1), 1);
        ::close(pipe_fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        SCOPED_TRACE(round);
        if (fs::exists(path + ".tmp")) ++leftovers;
        const std::string text = read_bytes(path);
        ASSERT_TRUE(text == text_a || text == text_b) << "a mixed or cut file of " << text.size() << " bytes";
        (text == text_a ? saw_a : saw_b) += 1;
        const pf::IniFile loaded(path);  // a leftover temporary file beside it changes nothing
        ASSERT_TRUE(loaded == a || loaded == b);
        ASSERT_EQ(loaded.read_real("achieve", "song_times10999", 0), loaded.read_real("player", "playerexp", 0) / 1000);
    }
    // Both versions were caught on disk, so the kills did land during the loop of writes.
    EXPECT_GT(saw_a, 0);
    EXPECT_GT(saw_b, 0);
    RecordProperty("kills_with_a_leftover_temporary_file", leftovers);
    fs::remove_all(dir);
}

}  // namespace
