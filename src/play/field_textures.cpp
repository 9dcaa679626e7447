/*
 * Looks up each play-screen image by name, asks the platform to preload it and gathers the results
 * in one FieldTextures value. Images used as quad textures are stored as a Tex, an image with its
 * frame already fixed. Images passed to draw_image keep only their id, and the HUD names the frame
 * when it draws.
 */
#include "play/field_textures.h"

#include "platform/draw.h"

namespace play {

namespace {

// The play screen's images are read while it is created, so no first draw stalls the song.
pf::ImageId loaded(const char* name) {
    const pf::ImageId img = pf::image(name);
    pf::image_preload(img);
    return img;
}

Tex frame_of(pf::ImageId img, int frame) { return {img, frame}; }

template <std::size_t N>
void frames_of(std::array<Tex, N>& out, pf::ImageId img) {
    // The length of the destination array decides how many frames are taken: p_number has ten
    // entries, so it gets frames 0 to 9 in order.
    for (std::size_t i = 0; i < N; ++i) out[i] = frame_of(img, static_cast<int>(i));
}

}  // namespace

FieldTextures load_field_textures() {
    FieldTextures t;
    t.p_back = frame_of(loaded("game_back"), 0);
    frames_of(t.p_pad, loaded("game_pad"));
    t.p_line = frame_of(loaded("game_line"), 0);
    frames_of(t.p_pandingline, loaded("game_pandingline"));
    t.p_rail_left = frame_of(loaded("game_rail_left"), 0);
    t.p_rail_right = frame_of(loaded("game_rail_right"), 0);
    frames_of(t.p_nagaoshi, loaded("game_nagaoshi"));
    frames_of(t.p_nagaoshi_kawa, loaded("game_nagaoshi_kawa"));
    frames_of(t.p_onpu, loaded("game_onpu"));
    t.p_combo = frame_of(loaded("game_combo"), 0);
    t.p_score = frame_of(loaded("game_score"), 0);
    frames_of(t.p_number, loaded("game_number"));
    // Both signs are frames of one image, so its id is looked up once and shared.
    const pf::ImageId mark = loaded("game_mark");
    t.p_percent = frame_of(mark, 0);
    t.p_dot = frame_of(mark, 1);
    t.p_touch = frame_of(loaded("game_touch"), 0);
    frames_of(t.p_lazer_point, loaded("game_lazer_point"));
    frames_of(t.p_hantei_hit, loaded("game_hantei_hit"));
    frames_of(t.p_hantei_miss, loaded("game_hantei_miss"));
    t.p_info = frame_of(loaded("game_info"), 0);
    t.p_load = frame_of(loaded("game_load"), 0);

    t.game_init = loaded("game_init");
    t.game_tutorial = loaded("game_tutorial");
    t.game_pause_button = loaded("game_pause_button");
    t.game_pause_menu = loaded("game_pause_menu");
    t.game_getready = loaded("game_getready");
    t.game_allcombo = loaded("game_allcombo");
    t.lazer_d128 = loaded("lazer_d128");
    t.lazer_u128 = loaded("lazer_u128");
    return t;
}

}  // namespace play
