/*
 * Decides which touch device, if any, counts for a note's span. Flags must be updated before the
 * judgement and x remembered after it, or the sideways movement would compare a position with
 * itself. The normal rule only reads the state, while the new-touch rule uses up the device's
 * flag.
 */
#include "play/touch_rules.h"

#include <cmath>

#include "input/pointer.h"
#include "play/lanes.h"
#include "state/game_state.h"

namespace play {

void update_touch_flags(PlayState& st) {
    for (int i = 0; i < kTouchDevices; ++i)
        st.touch_flag[i] = (std::abs(st.touch_oldx[i] - dmx(i)) > 10 || dmcp(i)) ? 1 : 0;
}

void remember_touch_x(PlayState& st) {
    for (int i = 0; i < kTouchDevices; ++i) st.touch_oldx[i] = dmx(i);
}

bool point_in_span(double x, double y, double p, double w) {
    const double left = lane_x(p) - 100;
    const double right = lane_x(p) + w * 100 + 100;
    const double fx = screen_to_field_x(x);
    return left <= fx && fx <= right && in_field_half(y);
}

bool device_in_span(int device, double p, double w) { return point_in_span(dmx(device), dmy(device), p, w); }

bool touch_in(const PlayState& st, double p, double w, int* device) {
    int n = st.max_touch;
    for (int i = 0; i < n && i < kTouchDevices; ++i) {
        if (dmc(i)) {
            if (device_in_span(i, p, w)) {
                if (device) *device = i;
                return true;
            }
        } else if (n < 9) {
            // With max_touch 1 and devices 0 and 1 up, n grows to 3, so device 2 is still
            // examined.
            ++n;
        }
    }
    return gs().AUTOPLAY;
}

bool touch_in_hard(PlayState& st, double p, double w, int k, int* device) {
    for (int i = 0; i < kTouchDevices; ++i) {
        if (!device_in_span(i, p, w)) continue;
        const bool same_time = st.onpu[st.touch_addr[i]].ms == st.onpu[k].ms;
        if (st.touch_flag[i] == 1 || same_time) {
            // One press thus counts for one note, while touch_addr still lets it take others with
            // exactly equal ms.
            st.touch_flag[i] = 0;
            st.touch_addr[i] = k;
            if (device) *device = i;
            return true;
        }
    }
    return gs().AUTOPLAY;
}

}  // namespace play
