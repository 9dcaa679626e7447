#include "hands.h"

#include <algorithm>
#include <cmath>

namespace content::charts {

namespace {

// Runs quicker than this alternate hands; slower notes go where the melody points.
constexpr double kAlternateBelowMs = 320;
// A hand's lanes per millisecond of time between two of its notes, past a reaction floor.
constexpr double kReactionMs = 80;
constexpr double kMsPerLane = 35;
// Hands that played within this time of each other keep apart.
constexpr double kApartWithinMs = 700;

}  // namespace

double Hands::centre_for(int pitch) const {
    if (pitch < 0 || pitch_high_ <= pitch_low_) return 8;
    const double f = (pitch - pitch_low_) / static_cast<double>(pitch_high_ - pitch_low_);
    return 1.5 + std::clamp(f, 0.0, 1.0) * 13;
}

void Hands::rest(Hand hand, double ms, double centre) {
    state_[hand] = {centre, ms};
    last_ = hand;
}

void Hands::occupy(Hand hand, double until_ms, double centre) { state_[hand] = {centre, until_ms}; }

double Hands::place(double ms, int pitch, double width, int forced, double keep_left, double keep_right) {
    const double half = width / 2;
    double want = pitch >= 0 ? centre_for(pitch) : state_[1 - last_].centre;
    Hand hand;
    if (forced >= 0) hand = static_cast<Hand>(forced);
    else if (ms - std::max(state_[0].ms, state_[1].ms) < kAlternateBelowMs) hand = static_cast<Hand>(1 - last_);
    else hand = want < 8 ? Left : Right;
    if (pitch < 0 && forced < 0 && hand == last_) want = state_[hand].centre;

    // Each hand keeps to its half, with an overlap in the middle for a single hand's runs.
    double lo = hand == Left ? half : 7 + half;
    double hi = hand == Left ? 9 - half : 16 - half;
    const State& other = state_[1 - hand];
    if (ms - other.ms < kApartWithinMs) {
        if (hand == Left) hi = std::min(hi, other.centre - width);
        else lo = std::max(lo, other.centre + width);
    }
    const State& self = state_[hand];
    const double reach = std::max(1.0, (ms - self.ms - kReactionMs) / kMsPerLane);
    lo = std::max(lo, self.centre - reach);
    hi = std::min(hi, self.centre + reach);
    lo = std::max(lo, keep_left + half);
    hi = std::min(hi, keep_right - half);
    double centre = lo <= hi ? std::clamp(want, lo, hi) : (lo + hi) / 2;
    double pos = std::clamp(std::round(centre - half), std::max(0.0, keep_left), std::min(16.0, keep_right) - width);
    pos = std::clamp(pos, 0.0, 16 - width);
    rest(hand, ms, pos + half);
    return pos;
}

void Hands::place_pair(double ms, double width, double spread, double& left_pos, double& right_pos) {
    const double left_centre = std::clamp(8 - spread / 2, width / 2, 8 - width / 2);
    left_pos = std::round(left_centre - width / 2);
    right_pos = 16 - width - left_pos;
    state_[Left] = {left_pos + width / 2, ms};
    state_[Right] = {right_pos + width / 2, ms};
}

double Hands::place_wide(double ms, int pitch, double width) {
    const double centre = std::clamp(centre_for(pitch), width / 2, 16 - width / 2);
    const double pos = std::round(centre - width / 2);
    state_[Left] = {std::max(width / 4, pos + width / 4), ms};
    state_[Right] = {std::min(16 - width / 4, pos + width * 3 / 4), ms};
    last_ = centre < 8 ? Left : Right;
    return pos;
}

}  // namespace content::charts
