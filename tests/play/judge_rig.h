// Runs the play rules of one update on a note table of the test's own, inside a headless
// session so that the touch rules read real sampled pointers. The test sets the song clock.
#pragma once
#include <memory>
#include <vector>

#include "../support/session.h"
#include "play/effect_pools.h"
#include "play/judgement.h"
#include "play/note_cues.h"
#include "play/progress.h"
#include "play/touch_rules.h"
#include "play_fixture.h"

namespace playtest {

class JudgeRig {
public:
    explicit JudgeRig(std::vector<chart::onpu> notes, pf::headless::Options options = {}) {
        reset_settings();
        load(std::move(notes));
        session_ = test::start_session([this](pf::World& w) { w.create<test::Probe>()->step = [this] { update(); }; },
                                       options);
    }

    // A fresh table and pools, as a new play would have them.
    void load(std::vector<chart::onpu> notes) {
        st = play::PlayState{};
        st.onpu = std::move(notes);
        st.onpu_cnt = static_cast<int>(st.onpu.size());
        st.max_touch = gs().GAME_DIF == 1 ? 2 : 10;
        gs().ONPU_CNT = st.onpu_cnt;
        gs().COMBO = gs().MAXCOMBO = gs().HIT = gs().SCORE = 0;
    }

    // One update at song clock `ms`.
    void at(double ms) {
        st.SHINDO = ms;
        session_->frame();
    }
    // Updates from `from` up to `to`, one frame apart (1000/60 ms).
    void run(double from, double to) {
        for (double t = from; t <= to; t += 1000.0 / 60) at(t);
    }

    // Sparks raised in the last update.
    int new_sparks() const {
        int n = 0;
        for (const play::spark_slot& s : st.lp) n += s.lp_use && s.lp_rtm == st.SHINDO;
        return n;
    }

    pf::headless::Session& session() { return *session_; }
    void down(int device, double field_x, double y = kLowerY) { session_->pointer_down(device, screen_x(field_x), y); }
    void move(int device, double screen_px, double y = kLowerY) { session_->pointer_move(device, screen_px, y); }
    void up(int device) { session_->pointer_up(device, pf::pointer(device).x, pf::pointer(device).y); }
    bool judging = true;

    play::PlayState st;

private:
    void update() {
        if (!judging) return;
        play::update_touch_flags(st);
        play::onpu_first(st);
        play::play_note_sounds(st);
        play::emit_hit_lights(st);
        play::judge_notes(st);
        play::update_score(st);
        play::age_effect_pools(st);
        play::remember_touch_x(st);
        st.timeline += 1;
    }

    std::unique_ptr<pf::headless::Session> session_;
};

}  // namespace playtest
