// The game's frame loop in the browser: the page calls the loop once per animation frame
// (emscripten_set_main_loop), which runs at most one World::frame, so the browser paces the
// frames where the desktop loop waits for vsync or its limiter (on a display faster than 60 Hz
// some animation frames show the last game frame again). Nothing else may block: the save folder is copied in from IndexedDB
// before the first frame of the game, and the music decoder runs one bounded slice a frame
// instead of on a thread.
#include <emscripten.h>

#include <cstdint>

#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/sdl/animation_frame_gate.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "platform/web/save_folder.h"

namespace pf {

namespace {

// Lives for the whole page: the main loop outlives run_sdl's caller.
struct WebRun {
    GameSetup setup;
    sdl::SdlBackend sdl;
    sdl::AnimationFrameGate gate{kLogicFps};
    bool started = false;
};

void stop(WebRun& run) {
    emscripten_cancel_main_loop();
    reset_world();
    audio::close();
    run.sdl.close();
    set_backend(nullptr);
}

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    if (!run.started) {
        // The boot screen reads the save file in its first frame.
        if (!web::save_folder_ready()) return;
        world().install(run.setup);
        world().start(run.setup.first_screen);
        run.started = true;
    }
    const double start = run.sdl.now_ms();
    if (!run.gate.due(start)) return;
    InputFrame input;
    run.sdl.sample_input(input);
    if (run.sdl.quit_requested()) return stop(run);
    input_install(input);
    world().frame();
    audio::decode_ahead();
    const double work = run.sdl.now_ms() - start;
    run.sdl.present();
    stats_frame(start, work);
    if (world().quitting()) stop(run);
}

}  // namespace

int run_sdl(const GameSetup& setup) {
    auto* run = new WebRun{setup};
    if (!run->sdl.open(setup.title)) return 1;
    set_backend(&run->sdl);
    if (!audio::open_device()) log("no audio device could be opened; the game runs silent");
    web::mount_save_folder(run->sdl.save_dir());
    // Does not return: the page runs the frames from here on.
    emscripten_set_main_loop_arg(frame, run, 0, 1);
    return 0;
}

}  // namespace pf
