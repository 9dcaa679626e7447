// The game's frame loop in the browser: the page calls the loop once per animation frame
// (emscripten_set_main_loop), which runs at most one World::frame, so the browser paces the
// frames where the desktop loop waits for vsync or its limiter (on a display faster than 60 Hz
// some animation frames show the last game frame again). Nothing else may block: the save
// folder is copied in from IndexedDB before the first frame of the game, the game starts only
// after the player's first gesture has let the sound start, and the music decoder runs one
// bounded slice a frame instead of on a thread.
//
// The text dialog (text_entry.h) stands in frames of its own: while it stands only the dialog
// is drawn. Once it is answered the game is asked again: when it asked while its first screen
// was made (the boot's nickname, also after a restart), the game starts afresh, which loses
// nothing because a boot that was not given a name has saved nothing; when a screen asked in a
// frame, that frame's input is played once more, so that the same press reaches the same control.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/sdl/animation_frame_gate.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "platform/web/audio_unlock.h"
#include "platform/web/save_folder.h"
#include "platform/web/save_messages.h"
#include "platform/web/text_entry.h"

namespace pf {

namespace {

// Where the standing dialog was asked for.
enum class Asked { AtStart, InFrame };

// Lives for the whole page: the main loop outlives run_sdl's caller.
struct WebRun {
    GameSetup setup;
    sdl::SdlBackend sdl;
    sdl::AnimationFrameGate gate{kLogicFps};
    bool started = false;
    Asked asked = Asked::AtStart;
    InputFrame asked_input;
};

void stop(WebRun& run) {
    emscripten_cancel_main_loop();
    reset_world();
    audio::close();
    run.sdl.close();
    set_backend(nullptr);
}

void start_game(WebRun& run) {
    world().install(run.setup);
    world().start(run.setup.first_screen);
    if (web::text_entry_standing()) run.asked = Asked::AtStart;
}

void game_frame(WebRun& run, const InputFrame& input) {
    input_install(input);
    world().frame();
    if (!web::text_entry_standing()) return;
    // A boot that a restart began in this frame (after a data reset) has quit for its name
    // and is started afresh like the first one.
    run.asked = world().quitting() ? Asked::AtStart : Asked::InFrame;
    run.asked_input = input;
}

void ask_again(WebRun& run) {
    run.sdl.drop_input_latches();
    if (run.asked == Asked::AtStart) {
        reset_world();
        start_game(run);
    } else {
        const InputFrame input = run.asked_input;
        game_frame(run, input);
    }
    web::text_entry_settled();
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
        start_game(run);
        run.started = true;
    }
    tell_save_problems();
    const double start = run.sdl.now_ms();
    if (!run.gate.due(start)) return;
    InputFrame input;
    run.sdl.sample_input(input);
    if (run.sdl.window_closed()) return stop(run);
    if (web::text_entry_standing()) {
        if (web::text_entry_frame(run.sdl)) ask_again(run);
    } else {
        game_frame(run, input);
    }
    audio::decode_ahead();
    const double work = run.sdl.now_ms() - start;
    run.sdl.present();
    stats_frame(start, work);
    // A boot that asked for a name has quit as if the window were closed: it starts again.
    if (world().quitting() && !web::text_entry_standing()) stop(run);
}

}  // namespace

int run_sdl(const GameSetup& setup) {
    auto* run = new WebRun{setup};
    if (!run->sdl.open(setup.title)) return 1;
    set_backend(&run->sdl);
    if (!audio::open_device()) log("no audio device could be opened; the game runs silent");
    web::mount_save_folder(run->sdl.save_dir());
    web::audio_unlock_arm();
    // Does not return: the page runs the frames from here on.
    emscripten_set_main_loop_arg(frame, run, 0, 1);
    return 0;
}

}  // namespace pf
