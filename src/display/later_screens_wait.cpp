/*
 * Holds a screen back until its files are ready: a waiting object checks their state each step,
 * shows the progress on black, then goes to the remembered screen.
 */
#include "display/later_screens_wait.h"

#include "draw/helpers.h"
#include "platform/content.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/window.h"
#include "state/fetch_text.h"
#include "state/game_state.h"

bool later_screens_wait::hold(pf::ScreenId screen) {
    if (pf::want_later_screens().ready()) return false;
    pf::world().create<later_screens_wait>(screen);
    return true;
}

void later_screens_wait::on_step() {
    ++frames_;
    // The count rises before this test, so steps 1 to 299 only read the state and step 300 asks
    // again.
    const pf::Content c = frames_ % 300 == 0 ? pf::want_later_screens() : pf::later_screens_content();
    if (c.ready()) pf::world().goto_screen(screen_);
}

void later_screens_wait::on_draw_gui() {
    fade_overlay_black(1);
    const GameState& g = gs();
    pf::set_color(pf::kWhite);
    pf::set_font(g.FONT_S);
    pf::set_halign(pf::HAlign::Center);
    draw_text_light(pf::screen_w() / 2, pf::screen_h() / 2, fetch_line(pf::later_screens_content(), g.LANGUAGE, 2));
    // Puts back left alignment so that text drawn later is not centred.
    pf::set_halign(pf::HAlign::Left);
}
