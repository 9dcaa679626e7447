// A headless session with one probe that owns a hand-built play record: its update runs the
// pause logic and its world drawing the field and the HUD, as the play screen does.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/session.h"
#include "chart/chart.h"
#include "platform/draw.h"
#include "platform/render/draw_log.h"
#include "play/field_renderer.h"
#include "play/field_textures.h"
#include "play/hud.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "state/game_state.h"

namespace drawtest {

using pf::render::DrawCall;

inline chart::onpu note(double ms, int kind, double pos, double width, int oya = 0, int result = 0) {
    chart::onpu n;
    n.ms = ms;
    n.kind = static_cast<chart::NoteKind>(kind);
    n.pos = pos;
    n.width = width;
    n.oya = oya;
    n.result = result;
    return n;
}

class Rig {
public:
    Rig() {
        reset_game_state();
        gs().SPEED = 3;
        gs().RAIL_NUMBER = 3;
        session = test::start_session([this](pf::World& w) { probe = w.create<test::Probe>(); });
        pf::mode3d_begin();
        tex = play::load_field_textures();
        probe->step = [this] {
            if (run_pause) play::update_pause(st, [this](int countdown) { leaves.push_back(countdown); });
        };
        probe->draw = [this] {
            play::draw_field(st, tex);
            play::draw_hud(st, tex);
        };
    }

    // Runs one frame and returns its draw calls of an image.
    std::vector<DrawCall> frame_draws(const std::string& image) {
        session->frame();
        return draws(image);
    }
    std::vector<DrawCall> draws(const std::string& image) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : session->draws())
            if (c.image == image) out.push_back(c);
        return out;
    }

    std::unique_ptr<pf::headless::Session> session;
    test::Probe* probe = nullptr;
    play::PlayState st;
    play::FieldTextures tex;
    bool run_pause = false;
    std::vector<int> leaves;  // the leave countdowns started, in order
};

// Extent of a strip's corners along one axis.
inline double min_of(const DrawCall& c, double pf::Vec3::*axis) {
    double m = c.vertices.at(0).*axis;
    for (const pf::Vec3& v : c.vertices) m = std::min(m, v.*axis);
    return m;
}
inline double max_of(const DrawCall& c, double pf::Vec3::*axis) {
    double m = c.vertices.at(0).*axis;
    for (const pf::Vec3& v : c.vertices) m = std::max(m, v.*axis);
    return m;
}

}  // namespace drawtest
