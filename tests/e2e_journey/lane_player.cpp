#include "lane_player.h"

#include <algorithm>
#include <cmath>

#include "platform/window.h"
#include "journey_io.h"

namespace journey {

namespace {

// How long after its time a note is still held: nearly the whole 80 ms judgement window, and more
// when frames come slowly, as the clock a frame will read is then less certain. A finger kept
// down through the next note on its lanes hits that one too.
double lead_ms(double frame_ms) { return std::clamp(60 + frame_ms / 2, 70.0, 130.0); }
// How long before its time a note is pressed: as long as it is held after, but where frames come
// steadily (a third of the window apart or less, where every note is one a player is sure of)
// never before the window opens. A touch is judged at its own time, and where the page hands it
// on at once it is judged the moment it was given; where frames come slowly the touch reaches
// the game later than it is given, and the longer lead makes up for that.
double press_ms(double frame_ms) {
    const double lead = lead_ms(frame_ms);
    return frame_ms <= 160.0 / 3 ? std::min(lead, 70.0) : lead;
}
// A finger follows a point that moved less than this in a frame (a slide); farther, it is a new touch.
constexpr double kFollow = 350;

double centre(double pos, double width) { return -800 + pos * 100 + width * 50; }

bool is_hold_node(int kind) { return kind == 6 || kind == 7; }

double screen_x(double field_x) { return field_x * 928 / 800 * pf::screen_w() / 1920 + pf::screen_w() / 2.0; }

}  // namespace

std::vector<double> wanted_field_x(const play::PlayState& st, double t, double frame_ms) {
    const double lead = lead_ms(frame_ms), press = press_ms(frame_ms);
    std::vector<double> out;
    const auto want = [&out](double x) {
        if (std::none_of(out.begin(), out.end(), [x](double o) { return std::abs(o - x) < 50; })) out.push_back(x);
    };
    for (int i = 0; i < st.onpu_cnt; ++i) {
        const chart::onpu& n = st.onpu[i];
        if ((n.kind == 1 || n.kind == 5) && n.result == play::kPending && n.ms - t <= press && t - n.ms <= lead)
            want(centre(n.pos, n.width));
        if (!is_hold_node(n.kind)) continue;
        const chart::onpu& p = st.onpu[static_cast<int>(n.oya)];
        if (t < p.ms - press || t > n.ms + lead) continue;
        const double f = n.ms > p.ms ? std::clamp((t - p.ms) / (n.ms - p.ms), 0.0, 1.0) : 1.0;
        want(centre(p.pos + f * (n.pos - p.pos), p.width + f * (n.width - p.width)));
    }
    return out;
}

void LanePlayer::put(Uint32 type, const Finger& f) const {
    put_finger(type, f.id, screen_x(f.field_x), pf::screen_h() * 0.75);
}

void LanePlayer::update(const play::PlayState& st, double clock_ms, double frame_ms) {
    std::vector<Finger> kept;
    std::vector<Finger> free = fingers_;
    for (const double x : wanted_field_x(st, clock_ms, frame_ms)) {
        const auto near = std::min_element(free.begin(), free.end(), [x](const Finger& a, const Finger& b) {
            return std::abs(a.field_x - x) < std::abs(b.field_x - x);
        });
        if (near != free.end() && std::abs(near->field_x - x) < kFollow) {
            Finger f{near->id, x};
            if (f.field_x != near->field_x) put(SDL_FINGERMOTION, f);
            free.erase(near);
            kept.push_back(f);
        } else {
            Finger f{next_id_++, x};
            put(SDL_FINGERDOWN, f);
            kept.push_back(f);
        }
    }
    for (const Finger& f : free) put(SDL_FINGERUP, f);
    fingers_ = std::move(kept);
}

void LanePlayer::lift_all() {
    for (const Finger& f : fingers_) put(SDL_FINGERUP, f);
    fingers_.clear();
}

}  // namespace journey
