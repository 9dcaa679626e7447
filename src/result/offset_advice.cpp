/*
 * Works out both offsets beforehand, so that each touch only switches between them and saves.
 */
#include "result/offset_advice.h"

#include <algorithm>

#include "state/game_state.h"
#include "state/save_data.h"

double advised_offset(double offset, double advice_ms) {
    return std::clamp(offset + advice_ms, -kOffsetLimitMs, kOffsetLimitMs);
}

OffsetAdvice offer_offset_advice(const TimingSummary& s, double offset) {
    OffsetAdvice a;
    a.offered = s.advise;
    a.before = offset;
    a.after = s.advise ? advised_offset(offset, s.advice_ms) : offset;
    return a;
}

void touch_offset_advice(OffsetAdvice& a) {
    if (!a.offered) return;
    a.applied = !a.applied;
    // Restoring the stored before value undoes the step exactly, even where the clamp had
    // shortened it.
    gs().OFFSET_GB = a.applied ? a.after : a.before;
    save_data();
}
