#include "journey_player.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/system.h"
#include "play/game_screen.h"
#include "journey_io.h"
#include "state/game_state.h"

namespace journey {

namespace {
constexpr int kTapFrames = 4;
constexpr SDL_FingerID kTapFinger = 9000;
}  // namespace

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::atomic<bool> JourneyPlayer::frames_running{false};

JourneyPlayer::JourneyPlayer(std::string folder, std::string nickname, Report& report)
    : folder_(std::move(folder)), nickname_(std::move(nickname)), report_(report) {
    persistent = true;
}

namespace {
// Time and frames a page goes on drawing after the last picture asked for.
constexpr double kPictureMs = 1500;
constexpr int kPictureFrames = 10;
}  // namespace

void JourneyPlayer::finish() {
    if (!finishing_) finishing_frames_ = 0;
    finishing_ = true;
    if (pf::current_time_ms() - last_snap_ms_ >= kPictureMs || finishing_frames_ >= kPictureFrames * 60)
        pf::world().quit();
}

void JourneyPlayer::on_step() {
    frames_running = true;
    stepped_ = true;
    if (finishing_) {
        ++finishing_frames_;
        if (finishing_frames_ >= kPictureFrames) finish();
        return;
    }
    if (const game_screen* play = pf::world().first<game_screen>()) windows_.see(play->st, play);
    if (!report_.error.empty() || step_ >= steps_.size()) return;
    Step& s = steps_[step_];
    const double now = pf::current_time_ms();
    if (step_began_ms_ < 0) step_began_ms_ = now;
    if (s.done()) {
        report_.steps.push_back({s.what, step_frames_ + 1, now - step_began_ms_});
        step_began_ms_ = now;
        ++step_;
        step_frames_ = 0;
        if (step_ == steps_.size()) finish();
    } else if (report_.error.empty() && ++step_frames_ > s.frame_limit) {
        fail("gave up waiting: " + s.what);
    }
}

void JourneyPlayer::on_destroy() {
    // A player gone before its first frame went with a start that the game made afresh (in the
    // browser the boot starts again once its name is given); that start has a player of its own.
    if (!stepped_) return;
    if (report_.error.empty() && step_ < steps_.size()) report_.error = "the game ended before: " + steps_[step_].what;
}

std::string JourneyPlayer::pending_step() const { return step_ < steps_.size() ? steps_[step_].what : ""; }

void JourneyPlayer::wait_for(std::string what, int frame_limit, std::function<bool()> done) {
    steps_.push_back({std::move(what), frame_limit, std::move(done)});
}

void JourneyPlayer::tap(std::string what, std::function<void(double& x, double& y)> where) {
    auto frames = std::make_shared<int>(0);
    auto x = std::make_shared<double>(0), y = std::make_shared<double>(0);
    wait_for("tap " + what, kTapFrames + 1, [=] {
        if (*frames == 0) {
            where(*x, *y);
            put_finger(SDL_FINGERDOWN, kTapFinger, *x, *y);
        }
        if (*frames == kTapFrames) put_finger(SDL_FINGERUP, kTapFinger, *x, *y);
        return ++*frames > kTapFrames;
    });
}

void JourneyPlayer::place_fingers() {
    const game_screen* play = pf::world().first<game_screen>();
    if (!play) {
        last_frame_ms_ = 0;
        return;
    }
    const play::PlayState& st = play->st;
    if (st.start_flag != 1 || st.pause != 0) {
        lanes_.lift_all();
        last_frame_ms_ = 0;
        return;
    }
    // The clock the update that first sees the touches reads, a frame or so on. The frame's
    // length is taken from the last one, as frames slow down under load.
    const double now = pf::current_time_ms();
    const double frame_ms =
        last_frame_ms_ > 0 ? std::clamp(now - last_frame_ms_, 1000.0 / kSecond, 250.0) : 1000.0 / kSecond;
    last_frame_ms_ = now;
    lanes_.update(st, now + input_delay_ms(frame_ms) - st.start_time - gs().OFFSET_GB, frame_ms);
}

void JourneyPlayer::play_until(std::string what, int frame_limit, std::function<bool()> stop) {
    wait_for(std::move(what), frame_limit, [this, stop] {
        if (stop()) {
            lanes_.lift_all();
            last_frame_ms_ = 0;
            return true;
        }
        place_fingers();
        return false;
    });
}

void JourneyPlayer::snap(const std::string& name) {
    last_snap_ms_ = pf::current_time_ms();
    save_screen_picture(folder_, name);
}

bool JourneyPlayer::check(bool ok, const std::string& why) {
    if (!ok) fail(why);
    return ok;
}

void JourneyPlayer::fail(const std::string& why) {
    if (report_.error.empty()) report_.error = why;
    lanes_.lift_all();
    finish();
}

}  // namespace journey
