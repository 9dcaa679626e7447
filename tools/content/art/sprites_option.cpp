// The options screen: the blank button faces the texts are drawn on, the back button and the
// background picture.
#include <string>

#include "look.h"
#include "modules.h"

namespace content::art {
namespace {

// A button face drawn from its top-left, its label drawn over it by the screen.
Sprite face(const std::string& name, int w, Color col) {
    Sprite s = make_sprite(name, 2, w, 120, 0, 0);
    for (int f = 0; f < 2; ++f) neon_panel(s.frames[f], {6, 6, float(w) - 6, 114}, 20, col, 0.8f, f == 1);
    return s;
}

}  // namespace

std::vector<SpriteMaker> option_sprites() {
    std::vector<SpriteMaker> out;
    out.push_back([](Typesetter&) { return face("option_button_s", 120, pal::cyan); });
    out.push_back([](Typesetter&) { return face("option_button_m", 240, pal::cyan); });
    out.push_back([](Typesetter&) { return face("option_button_l", 360, pal::violet); });
    out.push_back([](Typesetter&) { return face("option_button_r", 360, hex(0xff2020)); });
    out.push_back([](Typesetter& t) { return back_button_sprite("option_button_back", t); });
    out.push_back([](Typesetter&) {
        Sprite s = make_sprite("option_back", 1, 1920, 1080, 0, 0);
        s.frames[0] = backdrop(1920, 1080, 2, pal::cyan);
        return s;
    });
    return out;
}

}  // namespace content::art
