// The save folder in the browser: the page's files live in memory, so the folder is backed by
// the browser's IndexedDB. Its files are copied in once before the game starts and copied out
// after every write.
#pragma once
#include <string>

namespace pf::web {

// Mounts IndexedDB storage at `dir` (made when missing) and starts copying its files in. A
// stored record that is no file is kept beside the save as a file of its own and the game
// starts from a fresh save.
void mount_save_folder(const std::string& dir);
// True once the files are in (or could not be read: then the game starts from no save file and
// nothing is written over the stored files).
bool save_folder_ready();
// Starts copying the folder out to IndexedDB. A copy that fails or does not finish in a few
// seconds is told (take_save_problem); the next write copies everything again. When the page is
// hidden (interruptions.h), a write still waiting for its copy, or one whose copy failed, is
// copied out at once.
void sync_save_folder();

// Something about the save folder that the player should be told.
struct SaveProblem {
    enum class Kind {
        none,
        unsaved,  // a copy out did not reach the database; `detail` is the browser's reason,
                  // empty when the browser did not answer in time
        kept,     // a damaged record was kept as the file named `detail`; a fresh save began
    };
    Kind kind = Kind::none;
    std::string detail;
};
// The oldest problem not yet taken; Kind::none when there is none.
SaveProblem take_save_problem();

}  // namespace pf::web
