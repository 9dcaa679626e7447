/*
 * Stands in for a screen until the menus' content is ready, then goes to that screen; hold returns
 * true when it has put this wait in the screen's place.
 */
#include "state/menus_wait.h"

#include "draw/helpers.h"
#include "platform/content.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/window.h"
#include "state/fetch_text.h"
#include "state/game_state.h"

bool menus_wait::hold(pf::ScreenId screen) {
    if (pf::want_menus().ready()) return false;
    pf::world().create<menus_wait>(screen);
    return true;
}

void menus_wait::on_step() {
    ++frames_;
    // Each 300th frame asks for the menus again; the frames between only read the state.
    const pf::Content c = frames_ % 300 == 0 ? pf::want_menus() : pf::menus_content();
    if (c.ready()) pf::world().goto_screen(screen_);
}

void menus_wait::on_draw_gui() {
    fade_overlay_black(1);
    const GameState& g = gs();
    pf::set_color(pf::kWhite);
    pf::set_font(g.FONT_S);
    pf::set_halign(pf::HAlign::Center);
    draw_text_light(pf::screen_w() / 2, pf::screen_h() / 2, fetch_line(pf::menus_content(), g.LANGUAGE, 2));
    pf::set_halign(pf::HAlign::Left);
}
