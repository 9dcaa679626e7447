#include "platform/web/save_folder.h"

#include <emscripten.h>

namespace pf::web {

namespace {

// The state lives on Module so that the syncs' callbacks can reach it: `loaded` once the files
// are in, `busy` while a copy out runs, `again` when a write came in meanwhile (IDBFS would run
// two copies side by side, each doing the whole work); `asked` counts the writes and `stored`
// is the count that the last copy out to finish took in, so the folder is durable when they agree.
EM_JS(void, web_mount_save_folder, (const char* dir), {
    var path = UTF8ToString(dir);
    var saves = Module.tessoriaSaves = {loaded: false, busy: false, again: false, asked: 0, stored: 0};
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("tessoria: the save folder " + path + " cannot be kept in the browser: " + e);
        saves.loaded = true;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.error("tessoria: the saved files cannot be read from the browser's storage: " + err);
        saves.loaded = true;
    });
});

EM_JS(int, web_save_folder_ready, (), { return Module.tessoriaSaves && Module.tessoriaSaves.loaded ? 1 : 0; });

EM_JS(void, web_sync_save_folder, (), {
    var saves = Module.tessoriaSaves;
    if (!saves) return;
    saves.asked++;
    if (saves.busy) {
        saves.again = true;
        return;
    }
    var copy_out = function() {
        saves.busy = true;
        saves.again = false;
        var taking = saves.asked;
        FS.syncfs(false, function(err) {
            saves.busy = false;
            if (!err) saves.stored = taking;
            if (err) console.error("tessoria: the save file cannot be stored in the browser (tried again at the next save): " + err);
            if (saves.again) copy_out();
        });
    };
    copy_out();
});

}  // namespace

void mount_save_folder(const std::string& dir) { web_mount_save_folder(dir.c_str()); }

bool save_folder_ready() { return web_save_folder_ready() != 0; }

void sync_save_folder() { web_sync_save_folder(); }

}  // namespace pf::web
