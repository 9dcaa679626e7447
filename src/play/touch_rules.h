// The touch rules of the judgement. A note's judged span is its lanes widened by one lane on each
// side; a device lies in it when its field x is within the span (ends included) and it is in the
// lower half of the screen.
#pragma once
#include "play/play_state.h"

namespace play {

// Each update before the judgement: a device is new when it was pressed this frame or moved more
// than 10 pixels sideways since the previous update.
void update_touch_flags(PlayState& st);
// At the end of each update: every device's x, for the next update's comparison.
void remember_touch_x(PlayState& st);

// Whether device i lies in the span of lane position p and width w (held or not); the same for
// a screen point.
bool device_in_span(int device, double p, double w);
bool point_in_span(double x, double y, double p, double w);

// The normal rule: a held device in the span, among the first max_touch held devices in index
// order (devices that are not held do not use up the count, up to device 8). AUTOPLAY always hits.
// `device`, when given, is set to the device that counted (left as it is under AUTOPLAY).
bool touch_in(const PlayState& st, double p, double w, int* device = nullptr);

// The new-touch rule for note k: a device in the span that is new, or that hit a note of exactly
// the same time last. The device that counts is used up. AUTOPLAY always hits.
bool touch_in_hard(PlayState& st, double p, double w, int k, int* device = nullptr);

}  // namespace play
