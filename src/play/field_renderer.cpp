// The 3D pass runs in a fixed order whose render states matter: depth writes stay off through
// the backdrop, pad, lines, rails and hold bodies (so the flat layers never fight in the depth
// buffer), come on for the notes and walls, and the effects and touch markers are added on top
// without the depth test.
#include "play/field_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/note_kind.h"
#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/draw.h"
#include "platform/system.h"
#include "platform/window.h"
#include "play/field_walls.h"
#include "play/lanes.h"
#include "play/pool_drawing.h"
#include "play/strip_quad.h"
#include "state/game_state.h"

namespace play {

namespace {

constexpr double kTile = 10000;
constexpr double kFieldFar = 16000;

// The view: a horizontal field of view of 2 atan(0.5) whatever the screen's aspect, so that the
// ends of the judgement line meet the pointer mapping when the eye is at rest.
void project(const PlayState& st, pf::Vec3 up) {
    const double aspect = static_cast<double>(pf::screen_w()) / pf::screen_h();
    const double fov_y = 2 * std::atan(0.5 / aspect) * 180 / std::numbers::pi;
    pf::set_projection_perspective({st.camera_x, st.camera_y, st.camera_z},
                                   {st.camera_at_x, st.camera_at_y, st.camera_at_z}, up, fov_y, aspect, 10, 60000);
}

void set_render_states() {
    pf::set_depth_test(true);
    pf::set_culling(true);
    pf::set_lighting(true);
    pf::set_flat_shading(true);
    pf::set_light_directional({0, 0, -100}, pf::kWhite);
    pf::set_fog(true, pf::kBlack, 10000, 16000);
    pf::set_texture_repeat(false);
    pf::set_blend(pf::Blend::Normal);
}

// Three layers of 5 x 3 tiles drifting sideways and toward the player by the millisecond clock.
void draw_backdrop(const FieldTextures& tex, double clock, double speed) {
    const double ox = std::fmod(clock / 2, kTile);
    const double oz = std::fmod(clock * speed * 2, kTile);
    struct Layer {
        double y;
        bool upper;
    };
    for (const Layer layer : {Layer{900, true}, Layer{-1500, false}, Layer{-500, false}})
        for (int i = 0; i < 5; ++i) {
            const double z_far = 26000 - kTile * i - oz;
            const double z_near = z_far - kTile;
            for (int j = 0; j < 3; ++j) {
                // The upper layer runs from +x toward -x so that it faces the eye from below.
                const double xa = layer.upper ? kTile - kTile * j + ox : -2 * kTile + kTile * j + ox;
                const double xb = layer.upper ? xa - kTile : xa + kTile;
                quad3d(tex.p_back, {xa, layer.y, z_far}, {xb, layer.y, z_far}, {xa, layer.y, z_near},
                       {xb, layer.y, z_near});
            }
        }
}

void draw_pad_and_lines(const FieldTextures& tex, double rail_number) {
    quad3d(tex.p_pad[0], {-800, -1, kFieldFar}, {800, -1, kFieldFar}, {-800, -1, 0}, {800, -1, 0});
    const int r = static_cast<int>(std::pow(2, rail_number));
    for (int i = 0; i <= r; ++i) {
        const double x = lane_x(i * (16.0 / r));
        const double h = (i == 0 || i == r) ? 48 : 16;
        // Tilted normals catch the light that travels toward the player.
        quad3d(tex.p_line, {x - h, -1, kFieldFar}, {x + h, -1, kFieldFar}, {x - h, -1, -500}, {x + h, -1, -500},
               {0, 1, 3});
    }
}

void draw_judgement_line_and_rails(const FieldTextures& tex) {
    const int k = static_cast<int>(flicker({0, 0, 0, 1, 1}));
    quad3d(tex.p_pandingline[k], {-800, 0, 32}, {800, 0, 32}, {-800, 0, -32}, {800, 0, -32});
    pf::set_blend(pf::Blend::Add);
    quad3d(tex.p_rail_left, {-900, 32, 1000}, {-800, 0, 1000}, {-900, 32, 0}, {-800, 0, 0});
    quad3d(tex.p_rail_right, {800, 0, 1000}, {900, 32, 1000}, {800, 0, 0}, {900, 32, 0});
}

// Notes and holds are drawn at `seen`, the song clock moved by the player's visual correction;
// they are judged at SHINDO itself.

// One trapezoid per hold segment, from the parent node's lane span to this node's, with edge
// strips 30 wide along both sides.
void draw_holds(const PlayState& st, const FieldTextures& tex, double speed, double seen) {
    const int flash = static_cast<int>(std::fmod(st.timeline, 5));
    for (int i = std::max(0, st.shindo - 5); i < static_cast<int>(st.onpu.size()); ++i) {
        const chart::onpu& n = st.onpu[i];
        if (!chart::is_hold_node(n.kind)) continue;
        const chart::onpu& p = st.onpu[static_cast<int>(n.oya)];
        if (!((p.ms - seen) * speed < kFieldFar && (n.ms - seen) * speed > -200)) continue;
        const chart::onpu& root = st.onpu[chart::oya(st.onpu, i)];
        const bool begun = (root.ms - seen) * speed < 0;
        const Tex& body = begun ? tex.p_nagaoshi[(flash == 3 || flash == 4) ? 1 : 0] : tex.p_nagaoshi[2];
        const double zi = field_z(n.ms, seen, speed), zp = field_z(p.ms, seen, speed);
        const double xli = lane_x(n.pos), xri = lane_x(n.pos + n.width);
        const double xlp = lane_x(p.pos), xrp = lane_x(p.pos + p.width);
        quad3d(body, {xli, 1, zi}, {xri, 1, zi}, {xlp, 1, zp}, {xrp, 1, zp});
        quad3d(tex.p_nagaoshi_kawa[0], {xli, 2, zi}, {xli + 30, 2, zi}, {xlp, 2, zp}, {xlp + 30, 2, zp});
        quad3d(tex.p_nagaoshi_kawa[1], {xri - 30, 2, zi}, {xri, 2, zi}, {xrp - 30, 2, zp}, {xrp, 2, zp});
    }
}

// A note judged early stays in view until it reaches the line; a pending one stays past the
// line until it is judged.
void draw_notes(const PlayState& st, const FieldTextures& tex, double speed, double seen) {
    for (int i = std::max(0, st.shindo - 5); i < static_cast<int>(st.onpu.size()); ++i) {
        const chart::onpu& n = st.onpu[i];
        const bool headed = n.kind == chart::note_kind::tap || n.kind == chart::note_kind::wide ||
                            n.kind == chart::note_kind::visible_node;
        if (!headed) continue;
        const double d = (n.ms - seen) * speed;
        // The table is ordered by ms, so every later note lies beyond the far end too.
        if (d >= kFieldFar && speed > 0) break;
        if (!((d > 0 && d < kFieldFar) || (d <= 0 && n.result == 0))) continue;
        const bool thin = n.kind == chart::note_kind::visible_node;
        const double hd = (thin ? 16 : 64) + 4 * speed;
        const double y = thin ? 3 : 4;
        const double zc = 2 * d, xl = lane_x(n.pos), xr = lane_x(n.pos + n.width);
        const Tex& head = tex.p_onpu[n.kind == chart::note_kind::tap ? 1 : 0];
        quad3d(head, {xl, y, zc + hd}, {xr, y, zc + hd}, {xl, y, zc - hd}, {xr, y, zc - hd});
    }
}

// Each held device in the lower half gets a bobbing bar; a device that draws none widens the
// scan by one, up to device 8.
void draw_touch_markers(const PlayState& st, const FieldTextures& tex, double clock) {
    int m = st.max_touch;
    for (int i = 0; i < m; ++i) {
        if (dmc(i) && in_field_half(dmy(i))) {
            const double xf = screen_to_field_x(dmx(i));
            const double top = 800 + 100 * std::cos(clock / 2000 + i);
            quad3d(tex.p_touch, {xf - 32, top, 0}, {xf + 32, top, 0}, {xf - 32, -32, 0}, {xf + 32, -32, 0});
        } else if (m < 9) {
            ++m;
        }
    }
}

}  // namespace

double field_z(double ms, double shindo, double speed) { return (ms - shindo) * speed * 2; }

void ease_camera(PlayState& st) {
    if (st.timeline > 30) st.camera_y -= (st.camera_y - 800) * 0.02;
}

void draw_field(const PlayState& st, const FieldTextures& tex, bool walls) {
    const GameState& g = gs();
    const double clock = pf::current_time_ms();
    project(st, {0, 1, 0});
    set_render_states();
    project(st, {std::cos(clock / 3000) * 0.2, 1, 0});
    draw_backdrop(tex, clock, g.SPEED);
    project(st, {0, 1, 0});
    draw_pad_and_lines(tex, g.RAIL_NUMBER);
    draw_judgement_line_and_rails(tex);
    const double seen = st.SHINDO + g.OFFSET_VISUAL;
    draw_holds(st, tex, g.SPEED, seen);
    pf::set_depth_write(true);
    pf::set_blend(pf::Blend::Normal);
    draw_notes(st, tex, g.SPEED, seen);
    if (walls) draw_walls(tex, g.COMBO, g.SCORE, clock);
    pf::set_blend(pf::Blend::Add);
    pf::set_depth_test(false);
    draw_effect_pools(st, tex);
    draw_touch_markers(st, tex, clock);
    pf::set_depth_write(true);
    pf::set_blend(pf::Blend::Normal);
    switch_to_2d();
}

void switch_to_2d() {
    pf::set_fog(false, pf::kBlack, 10000, 16000);
    pf::set_lighting(false);
    pf::set_projection_ortho(0, 0, pf::screen_w(), pf::screen_h(), 0);
    pf::set_depth_test(false);
    pf::set_depth_write(false);
}

}  // namespace play
