// The save folder in the browser: the page's files live in memory, so the folder is backed by
// the browser's IndexedDB. Its files are copied in once before the game starts and copied out
// after every write.
#pragma once
#include <string>

namespace pf::web {

// Mounts IndexedDB storage at `dir` (made when missing) and starts copying its files in.
void mount_save_folder(const std::string& dir);
// True once the files are in (or could not be read: then the game starts from no save file).
bool save_folder_ready();
// Starts copying the folder out to IndexedDB. A failure is logged on the console; the next
// write copies everything again.
void sync_save_folder();

}  // namespace pf::web
