#include "title/title_buttons.h"

#include "platform/draw.h"
#include "platform/window.h"
#include "title/lazer.h"
#include "title/title_screen.h"

namespace {
constexpr double kHalfW = 250, kHalfH = 50;
}

title_choice_button::title_choice_button(std::string_view image_name, double at_x, double at_y,
                                         double target_x, double target_y, int choice)
    : touch_button(at_x, at_y, kHalfW, kHalfH), xm(target_x), ym(target_y), choice_(choice) {
    sprite = pf::image(image_name);
}

void title_choice_button::on_step() {
    x -= (x - xm) * 0.2;
    y -= (y - ym) * 0.2;
    touch_button::on_step();
}

// The first button to fire makes the choice; a later one stays fired and does nothing.
bool title_choice_button::action() {
    auto* screen = pf::world().first<title_screen>();
    if (!screen || screen->flag != 0) return false;
    screen->flag = choice_;
    return true;
}

// 400 sparks in a block 100 px high whose rows shift 10 px right per row.
void title_choice_button::on_removed() {
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 40; ++i)
            pf::world().create<lazer_point>(x - kHalfW + 10 * (i + j), y - kHalfH + 10 * j);
}

title_button::title_button()
    : title_choice_button("title_button", pf::screen_w() / 2.0 + 1330, 1700, pf::screen_w() / 2.0 + 330, 700, 1) {}

title_option::title_option()
    : title_choice_button("title_option", pf::screen_w() / 2.0 + 1630, 2000, pf::screen_w() / 2.0 + 480, 850, 2) {}
