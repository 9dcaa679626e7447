#include "display/screen_shader.h"

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/window.h"
#include "state/game_state.h"
#include "state/sound_volumes.h"

bool adapt_window() {
    GameState& g = gs();
    int w = pf::window_width(), h = pf::window_height();
    if ((w == g.gui_width && h == g.gui_height) || !pf::window_has_focus() || w <= 50 || h <= 50) return false;
    // Both minimums in one resize: a platform that reports the new size only later must not
    // see the second step undo the first.
    const int nw = w < 960 ? 960 : w, nh = h < 540 ? 540 : h;
    if (nw != w || nh != h) pf::window_set_size(nw, nh);
    w = pf::window_width();
    h = pf::window_height();
    pf::view_set_port(w, h);
    pf::surface_resize(w, h);
    pf::overlay_set_size(w, h);
    g.gui_width = w;
    g.gui_height = h;
    return true;
}

void screen_shader::on_create() {
    persistent = true;
    sprite = pf::image("screen_pass");
    gs().gui_width = pf::screen_w();
    gs().gui_height = pf::screen_h();
}

void screen_shader::on_step_begin() {
    adapt_window();
    // The drawing follows the player's choice the frame after it changes, as it follows the
    // window; the save file's choice reaches it in the boot's first frames.
    pf::window_set_dense_drawing(gs().HIGH_RES);
    // The volumes likewise, for every screen and the sounds already playing.
    follow_sound_volumes(gs());
}

void screen_shader::on_draw_end() {
    counter += 1;
    if (pf::key_pressed(pf::Key::Up)) fCount += 1;
    if (pf::key_pressed(pf::Key::Down)) fCount -= 1;
    if (!pf::shader_set("shader0")) return;
    const float res[2] = {static_cast<float>(pf::screen_w()), static_cast<float>(pf::screen_h())};
    const float time = static_cast<float>(counter);
    const float mouse[4] = {0, 0, 0, 0};
    pf::shader_uniform_f("vRes", res, 2);
    pf::shader_uniform_f("vTime", &time, 1);
    pf::shader_uniform_f("vMouse", mouse, 4);
    pf::shader_uniform_i("fCount", static_cast<int>(fCount));
    // The logical screen is letterboxed into the window, so the whole view is (0, 0)-(W, H)
    // whatever the window's size.
    pf::draw_image_stretched(sprite, 0, 0, 0, pf::screen_w(), pf::screen_h());
    pf::shader_reset();
}

void playtime_timer::on_create() {
    persistent = true;
    ct = pf::current_time_ms();
}

void playtime_timer::on_step() {
    if (ct < pf::current_time_ms() + 1000) {
        ct += 1000;
        gs().ALL_TIME += 1;
    }
}
