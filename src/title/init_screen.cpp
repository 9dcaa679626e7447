#include "title/init_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "draw/helpers.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/window.h"
#include "state/fetch_text.h"
#include "state/game_state.h"
#include "state/name_entry.h"
#include "state/name_text.h"
#include "state/save_data.h"
#include "state/screens.h"
#include "title/boot_logo.h"

namespace {

bool g_boot_failed = false;

int local_date() {
    const pf::LocalTime t = pf::local_time();
    return t.year * 10000 + t.month * 100 + t.day;
}

}  // namespace

bool boot_failed() { return g_boot_failed; }

void init_screen::on_create() {
    GameState& g = gs();
    timeline = 0;
    pf::set_double_tap_detection(false);
    g.VERSION = 0.1;
    g_boot_failed = !load_resources();
    // load_resources has named a missing file; nothing else of the boot can run.
    if (g_boot_failed) return stop();
    g.chosen_song() = ChosenSong{};
    g.SONG_HARD = 0;
    load_save_data();
    if (name_fits(g.PLAYERNAME)) return go_on();
    // The dialog takes the system's language. A window closed at it ends the program before the
    // boot goes on: nothing is saved.
    g.LANGUAGE = language_from_code(pf::os_language());
    nickname_.start(g.LANGUAGE);
}

// While the dialog stands the world holds still; its answer is read in the first frame after it.
// The frame in which a name fits is the boot's frame 0.
void init_screen::on_step_begin() {
    if (!nickname_.asking()) return;
    if (std::optional<std::string> name = nickname_.poll()) {
        gs().PLAYERNAME = std::move(*name);
        go_on();
    }
}

void init_screen::go_on() {
    GameState& g = gs();
    pf::world().create<boot_logo>();
    if (g.START_TIME == 0) g.START_TIME = local_date();
    g.PLAYEREXP = std::max(g.PLAYEREXP, 1.0);
    save_data();
    g.last_play() = LastPlay{};
    jingle = pf::audio_play(g.BGM_INIT, pf::kMusicPriority, false, pf::SoundGroup::kScreens);
}

void init_screen::stop() {
    destroy();
    pf::world().quit();
}

void init_screen::on_draw() {
    // Drawn over by the dialog; the timeline starts once a name is given.
    if (nickname_.asking()) return;
    GameState& g = gs();
    pf::set_color(pf::kWhite);
    pf::set_font(g.FONT_S);
    draw_leftup();
    draw_text_light(20, pf::screen_h() - 40, "♪ st007 -Pellwick");
    // Where the next screens' files are still on their way (a first start in the browser), the
    // logo stays until they are here, with how far they have come beneath it.
    if (timeline == 180 && !screens_here()) return;
    // The fade itself is drawn at the end of the frame, over the logo's segments.
    fade_alpha_ = timeline > 180 ? (timeline - 180) / 60 : 0;
    if (timeline > 240) {
        if (g.PLAY_TIMES > 0) {
            pf::world().goto_screen(rTitle);
        } else {
            g.chosen_song() = tutorial_chosen_song();
            pf::world().goto_screen(rGame);
        }
    }
    timeline += 1;
}

bool init_screen::screens_here() {
    const pf::Content c = wait_ % 300 == 0 ? pf::want_screens() : pf::screens_content();
    if (c.ready()) return true;
    ++wait_;
    const GameState& g = gs();
    pf::set_font(g.FONT_S);
    pf::set_halign(pf::HAlign::Center);
    // Beneath the logo, whose strokes end at y 764, and above the credit.
    draw_text_light(pf::screen_w() / 2, 796, fetch_line(c, g.LANGUAGE, 2));
    pf::set_halign(pf::HAlign::Left);
    return false;
}

void init_screen::on_draw_end() {
    if (fade_alpha_ > 0) fade_screen_black(fade_alpha_);
}
