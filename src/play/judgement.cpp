#include "play/judgement.h"

#include <cmath>

#include "chart/note_kind.h"
#include "play/effect_pools.h"
#include "play/hit_timing.h"
#include "play/lanes.h"
#include "play/touch_rules.h"
#include "platform/haptics.h"
#include "state/game_state.h"

namespace play {

namespace {

// A hit the player made (a touch found the note) is felt where the player wants it.
constexpr int kHitVibrationMs = 15;

void hit(PlayState& st, chart::onpu& n, int device) {
    note_hit_timing(st, n, device);
    if (gs().VIBRATION && !gs().AUTOPLAY && device >= 0) pf::vibrate(kHitVibrationMs);
    n.result = kHit;
    gs().COMBO += 1;
    create_hantei(st, note_centre_x(n), kPopupHit);
}

void miss(PlayState& st, chart::onpu& n, double popup_x) {
    n.result = kMissed;
    gs().COMBO = 0;
    create_hantei(st, popup_x, kPopupMiss);
}

// Kinds 5, 6 and 7, and kind 1 unless the new-touch rule set is on.
void judge_normal(PlayState& st, int i) {
    chart::onpu& n = st.onpu[i];
    if (n.result != kPending) return;
    int device = -1;
    if (std::abs(n.ms - st.SHINDO) < st.HANTEIms && touch_in(st, n.pos, n.width, &device))
        hit(st, n, device);
    else if (st.SHINDO - n.ms >= st.HANTEIms && !gs().AUTOPLAY)
        miss(st, n, note_centre_x(n));
}

// Kind 1 under the new-touch rule set. Its miss has no AUTOPLAY exception.
void judge_new_touch(PlayState& st, int i) {
    chart::onpu& n = st.onpu[i];
    if (n.result != kPending) return;
    int device = -1;
    if (std::abs(n.ms - st.SHINDO) < st.HANTEIms && touch_in_hard(st, n.pos, n.width, i, &device))
        hit(st, n, device);
    else if (st.SHINDO - n.ms >= st.HANTEIms)
        miss(st, n, note_centre_x(n));
}

}  // namespace

double note_centre_x(const chart::onpu& n) { return lane_x(n.pos) + n.width * 50; }

void spark_row(PlayState& st, double left_x, double lanes) {
    for (double j = 0; j <= lanes; j += 0.5) create_lazer_point(st, left_x + j * 100, 0);
}

void judge_hold_segment(PlayState& st, int i) {
    chart::onpu& node = st.onpu[i];
    const chart::onpu& parent = st.onpu[static_cast<int>(node.oya)];
    // From HANTEIms after the parent's time until the node's time.
    if (!(node.ms > st.SHINDO && parent.ms + st.HANTEIms < st.SHINDO)) return;
    if (node.result == kMissed && parent.result == kPending) return;

    const double f = (st.SHINDO - parent.ms) / (node.ms - parent.ms);
    // The lane edges of the hold at this moment. The width is kept as its own term: taken as
    // right - left it can fall a hair short and lose the last spark of the row.
    const double left = parent.pos + f * (node.pos - parent.pos);
    const double width = parent.width + f * (node.width - parent.width);
    const double right = left + width;
    if (touch_in(st, left, width)) {
        if (std::fmod(st.timeline, 4) == 1) spark_row(st, lane_x(left), width);
    } else if (node.result != kMissed) {
        miss(st, node, lane_x((left + right) / 2));
    }
}

void judge_notes(PlayState& st) {
    const bool new_touch_taps = gs().GAME_DIF == rule_set::fresh_touch;
    for (int i = st.shindo; i < st.onpu_cnt; ++i) {
        const chart::NoteKind kind = st.onpu[i].kind;
        const bool tap = kind == chart::note_kind::tap;
        if (kind == chart::note_kind::wide || chart::is_hold_node(kind) || (tap && !new_touch_taps))
            judge_normal(st, i);
        if (tap && new_touch_taps) judge_new_touch(st, i);
        if (chart::is_hold_node(kind)) judge_hold_segment(st, i);
    }
}

}  // namespace play
