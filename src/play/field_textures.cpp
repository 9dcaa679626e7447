#include "play/field_textures.h"

#include "platform/draw.h"

namespace play {

namespace {

Tex frame_of(pf::ImageId img, int frame) { return {img, frame}; }

template <std::size_t N>
void frames_of(std::array<Tex, N>& out, pf::ImageId img) {
    for (std::size_t i = 0; i < N; ++i) out[i] = frame_of(img, static_cast<int>(i));
}

}  // namespace

FieldTextures load_field_textures() {
    FieldTextures t;
    t.p_back = frame_of(pf::image("game_back"), 0);
    frames_of(t.p_pad, pf::image("game_pad"));
    t.p_line = frame_of(pf::image("game_line"), 0);
    frames_of(t.p_pandingline, pf::image("game_pandingline"));
    t.p_rail_left = frame_of(pf::image("game_rail_left"), 0);
    t.p_rail_right = frame_of(pf::image("game_rail_right"), 0);
    frames_of(t.p_nagaoshi, pf::image("game_nagaoshi"));
    frames_of(t.p_nagaoshi_kawa, pf::image("game_nagaoshi_kawa"));
    frames_of(t.p_onpu, pf::image("game_onpu"));
    t.p_combo = frame_of(pf::image("game_combo"), 0);
    t.p_score = frame_of(pf::image("game_score"), 0);
    frames_of(t.p_number, pf::image("game_number"));
    const pf::ImageId mark = pf::image("game_mark");
    t.p_percent = frame_of(mark, 0);
    t.p_dot = frame_of(mark, 1);
    t.p_touch = frame_of(pf::image("game_touch"), 0);
    frames_of(t.p_lazer_point, pf::image("game_lazer_point"));
    frames_of(t.p_hantei_hit, pf::image("game_hantei_hit"));
    frames_of(t.p_hantei_miss, pf::image("game_hantei_miss"));
    t.p_info = frame_of(pf::image("game_info"), 0);
    t.p_load = frame_of(pf::image("game_load"), 0);

    t.game_init = pf::image("game_init");
    t.game_tutorial = pf::image("game_tutorial");
    t.game_pause_button = pf::image("game_pause_button");
    t.game_pause_menu = pf::image("game_pause_menu");
    t.game_getready = pf::image("game_getready");
    t.game_allcombo = pf::image("game_allcombo");
    t.lazer_d128 = pf::image("lazer_d128");
    t.lazer_u128 = pf::image("lazer_u128");
    return t;
}

}  // namespace play
