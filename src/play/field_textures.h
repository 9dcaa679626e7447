// The play screen's texture catalogue: every image frame the field and the HUD draw, looked up
// once when the play screen is created so that no name is resolved while drawing.
#pragma once
#include <array>

#include "platform/types.h"

namespace play {

// One frame of one image: the texture of a strip covers exactly this frame.
struct Tex {
    pf::ImageId img = pf::kNone;
    int frame = 0;
};

struct FieldTextures {
    // The 3D field.
    Tex p_back;
    std::array<Tex, 1> p_pad;
    Tex p_line;
    std::array<Tex, 2> p_pandingline;
    Tex p_rail_left, p_rail_right;
    std::array<Tex, 3> p_nagaoshi;       // 0 and 1 alternate once the hold has begun; 2 before
    std::array<Tex, 2> p_nagaoshi_kawa;  // left edge, right edge
    std::array<Tex, 2> p_onpu;           // 0 kinds 5 and 7, 1 kind 1
    Tex p_combo, p_score;
    std::array<Tex, 10> p_number;
    Tex p_percent, p_dot;
    Tex p_touch;
    std::array<Tex, 11> p_lazer_point;  // frame k shows strength k / 10
    std::array<Tex, 11> p_hantei_hit;
    std::array<Tex, 11> p_hantei_miss;
    // Strips of the HUD.
    Tex p_info;
    Tex p_load;

    // Images the HUD draws whole, several frames each.
    pf::ImageId game_init = pf::kNone;
    pf::ImageId game_tutorial = pf::kNone;
    pf::ImageId game_pause_button = pf::kNone;
    pf::ImageId game_pause_menu = pf::kNone;
    pf::ImageId game_getready = pf::kNone;
    pf::ImageId game_allcombo = pf::kNone;
    pf::ImageId lazer_d128 = pf::kNone;
    pf::ImageId lazer_u128 = pf::kNone;
};

// Looks every image up; a missing image draws nothing (and is logged once by the platform).
FieldTextures load_field_textures();

}  // namespace play
