// The game's frame loop in the browser: the page calls the loop once per animation frame
// (emscripten_set_main_loop), which runs at most one driven frame (frame_driver.h), so the
// browser paces the frames where the desktop loop waits for vsync or its limiter (on a display
// faster than 60 Hz some animation frames show the last game frame again). Nothing else may
// block: the save folder is copied in from IndexedDB before the first frame of the game, and the
// game starts only after the player's first gesture has let the sound start. Where the page may
// share memory with threads (an engine built with them, a cross-origin isolated page), the mixer
// and the music decoder run on threads of their own and an audio worklet plays the mix
// (worklet_output.h); otherwise SDL's output mixes on the page's thread and the decoder runs a
// bounded slice a frame (audio_output.h).
#include <emscripten.h>

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/frame_driver.h"
#include "platform/system.h"
#include "platform/web/animation_frame_gate.h"
#include "platform/web/audio_output.h"
#include "platform/web/audio_unlock.h"
#include "platform/web/drawing_buffer.h"
#include "platform/web/interruptions.h"
#include "platform/web/save_folder.h"
#include "platform/web/save_messages.h"
#include "platform/web/web_backend.h"
#include "platform/web/worklet_output.h"

namespace pf {

namespace {

// Lives for the whole page: the main loop outlives run_sdl's caller.
struct WebRun {
    explicit WebRun(const GameSetup& s) : setup(s) {}
    GameSetup setup;
    web::WebBackend page;
    web::AnimationFrameGate gate{kLogicFps};
    bool started = false;
};

void stop(WebRun& run) {
    emscripten_cancel_main_loop();
    reset_world();
    audio::close();
    run.page.close();
    set_backend(nullptr);
}

// What the save folder found since the last frame, on the page over the game. Told once the
// game runs: a damaged save found before the first touch is told as its fresh save begins.
// Problems that came together stand in one message, each said once.
void tell_save_problems() {
    std::string text;
    for (web::SaveProblem p = web::take_save_problem(); p.kind != web::SaveProblem::Kind::none;
         p = web::take_save_problem()) {
        const std::string line = web::save_problem_text(p, game_language());
        if (text.find(line) == std::string::npos) text += (text.empty() ? "" : " ") + line;
    }
    if (!text.empty()) show_message(text);
}

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    if (!run.started) {
        // The boot screen reads the save file in its first frame.
        if (!web::save_folder_ready() || !web::audio_unlocked()) return;
        world().install(run.setup);
        world().start(run.setup.first_screen);
        run.started = true;
    }
    tell_save_problems();
    const double start = run.page.now_ms();
    if (!run.gate.due(start)) return;
    web::drawing_buffer_frame(start);
    if (drive_frame(run.page) == FrameEnd::quit) return stop(run);
#ifdef __EMSCRIPTEN_PTHREADS__
    // A context the system suspended, or one that stood still and was made again: the next frame
    // takes it as the page sent away.
    if (web::worklet_output_interrupted()) web::note_interruption();
#endif
    web::interruption_frame_done();
    audio::decode_ahead();  // nothing where the decoder has a thread
    run.page.present();
    if (world().quitting()) stop(run);
}

}  // namespace

int run_sdl(const GameSetup& setup) {
    auto* run = new WebRun(setup);
    web::drawing_buffer_open(1000.0 / kLogicFps);
    if (!run->page.open(setup.title)) return 1;
    set_backend(&run->page);
#ifdef __EMSCRIPTEN_PTHREADS__
    const bool sound = audio::open_ring(web::worklet_output());
#else
    log("audio: the page is not cross-origin isolated, so its sound is mixed on the page's thread");
    const bool sound = audio::open_device(web::audio_output());
#endif
    if (!sound) log("no audio device could be opened; the game runs silent");
    web::mount_save_folder(run->page.save_dir());
    web::audio_unlock_arm();
    // Does not return: the page runs the frames from here on.
    emscripten_set_main_loop_arg(frame, run, 0, 1);
    return 0;
}

}  // namespace pf
