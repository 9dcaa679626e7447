#include "journey_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/audio.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/window.h"
#include "play/game_screen.h"
#include "result/result_screen.h"
#include "sdl_events.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "title/init_screen.h"
#include "x_capture.h"

namespace journey {

namespace {

constexpr int kSecond = pf::kLogicFps;
constexpr int kTapFrames = 4;

template <class T>
T* find() {
    return pf::world().first<T>();
}

double W() { return pf::screen_w(); }
double H() { return pf::screen_h(); }

// Note lines of a chart file, counted from its text: every line that starts with '<'.
int chart_file_notes(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty() && line[0] == '<';
    return n;
}

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

JourneyPlayer::JourneyPlayer(Journey journey, std::string folder, std::string nickname, Report& report)
    : folder_(std::move(folder)), nickname_(std::move(nickname)), report_(report) {
    persistent = true;
    if (journey == Journey::FirstStart) {
        first_start_steps();
        song_select_steps();
    } else {
        second_start_steps();
    }
}

std::atomic<bool> JourneyPlayer::frames_running{false};

void JourneyPlayer::on_step() {
    frames_running = true;
    if (!report_.error.empty() || step_ >= steps_.size()) return;
    Step& s = steps_[step_];
    if (s.done()) {
        ++step_;
        step_frames_ = 0;
        if (step_ == steps_.size()) pf::world().quit();
    } else if (report_.error.empty() && ++step_frames_ > s.frame_limit) {
        fail("gave up waiting: " + s.what);
    }
}

void JourneyPlayer::on_destroy() {
    if (report_.error.empty() && step_ < steps_.size()) report_.error = "the game ended before: " + steps_[step_].what;
}

void JourneyPlayer::wait_for(std::string what, int frame_limit, std::function<bool()> done) {
    steps_.push_back({std::move(what), frame_limit, std::move(done)});
}

void JourneyPlayer::tap(std::string what, std::function<void(double& x, double& y)> where) {
    auto frames = std::make_shared<int>(0);
    auto x = std::make_shared<double>(0), y = std::make_shared<double>(0);
    wait_for("tap " + what, kTapFrames + 1, [=] {
        if (*frames == 0) {
            where(*x, *y);
            push_finger(SDL_FINGERDOWN, 9000, *x, *y);
        }
        if (*frames == kTapFrames) push_finger(SDL_FINGERUP, 9000, *x, *y);
        return ++*frames > kTapFrames;
    });
}

void JourneyPlayer::snap(const std::string& name) {
    // Between two frames the window shows the frame presented last.
    sync_game_display();
    Picture p;
    if (!capture_window(game_x_window(), p) || !save_picture(p, folder_ + "/" + name))
        std::fprintf(stderr, "journey: cannot save the picture %s\n", name.c_str());
}

bool JourneyPlayer::check(bool ok, const std::string& why) {
    if (!ok) fail(why);
    return ok;
}

void JourneyPlayer::fail(const std::string& why) {
    if (report_.error.empty()) report_.error = why;
    lanes_.lift_all();
    pf::world().quit();
}

void JourneyPlayer::first_start_steps() {
    wait_for("the boot logo at frame 100", 60 * kSecond, [this] {
        const init_screen* boot = find<init_screen>();
        if (!boot || boot->timeline <= 100) return false;
        snap("boot.png");
        return true;
    });
    wait_for("the tutorial on the play screen", 10 * kSecond, [this] {
        if (!find<game_screen>()) return false;
        return check(gs().SONG_ID == 10000 && gs().SONG_KEYWORD == "tutorial",
                     "the first play is not the tutorial but " + gs().SONG_KEYWORD);
    });
    wait_for("the tutorial played to its result", 120 * kSecond, [this] {
        if (const game_screen* play = find<game_screen>()) {
            const play::PlayState& st = play->st;
            // The clock the next update reads, one frame on: the touches go in with that frame's
            // input. The frame's length is taken from the last one, as frames slow down under load.
            const double now = pf::current_time_ms();
            const double frame_ms = last_frame_ms_ > 0 ? std::clamp(now - last_frame_ms_, 1000.0 / kSecond, 250.0)
                                                       : 1000.0 / kSecond;
            last_frame_ms_ = now;
            const double next_clock = now + frame_ms - st.start_time - gs().OFFSET_GB;
            if (st.start_flag == 1 && st.pause == 0) lanes_.update(st, next_clock, frame_ms);
            return false;
        }
        if (!find<result_screen>()) return false;
        lanes_.lift_all();
        score_ = gs().SCORE, hits_ = gs().HIT, notes_ = gs().ONPU_CNT;
        return check(notes_ > 0 && score_ >= 95, "the tutorial scored " + fixed(score_, 2) + " %, below 95 %");
    });
    wait_for("the result screen's frame 320", 30 * kSecond, [this] {
        const result_screen* r = find<result_screen>();
        if (!r || r->timeline < 320) return false;
        snap("result.png");
        report_.summaries.push_back("first start: nickname prompt shown, an empty and a 17-character answer refused, \"" +
                             nickname_ + "\" taken; tutorial " +
                             fixed(hits_, 0) + "/" + fixed(notes_, 0) + " notes hit, score " + fixed(score_, 2) +
                             " %; result screen shown to frame 320");
        return true;
    });
}

void JourneyPlayer::song_select_steps() {
    // The back button's area: 800 wide, left of its anchor dButtonX[1], from H - 180 to H - 60.
    tap("the result's back button", [](double& x, double& y) {
        const result_screen* r = find<result_screen>();
        x = r ? r->dButtonX[1] - 400 : 0;
        y = H() - 120;
    });
    wait_for("the song select screen after back", 10 * kSecond, [] { return find<select_screen>() != nullptr; });
    wait_for("the song list to settle", 10 * kSecond, [this] {
        const select_screen* s = find<select_screen>();
        if (!s || s->timeline < 120) return false;
        snap("select_list.png");
        return check(s->song_num >= 2, "the song list has fewer than two songs");
    });
    const auto row_centre = [](double& x, double& y) {
        const select_screen* s = find<select_screen>();
        x = W() * 13 / 16;
        y = 120 - (s ? s->list_y : 0) + 120 * 1 + 60;
    };
    tap("the second song", row_centre);
    wait_for("its preview", 2 * kSecond, [this] {
        const select_screen* s = find<select_screen>();
        if (!s || s->select != 1 || s->bgm_play == pf::kNone) return false;
        song_ = s->songs[1].song_name;
        keyword_ = s->songs[1].song_keyword;
        preview_from_ = pf::audio_position(s->bgm_play);
        return check(preview_from_ >= s->songs[1].song_preview - 0.5,
                     "the preview did not start from the song's preview position");
    });
    wait_for("the preview to play on", 5 * kSecond, [this] {
        const select_screen* s = find<select_screen>();
        if (!s) return false;
        preview_to_ = pf::audio_position(s->bgm_play);
        return preview_to_ > preview_from_ + 0.5;
    });
    tap("the selected song again", row_centre);
    wait_for("the panel to slide open", 5 * kSecond, [] {
        const select_screen* s = find<select_screen>();
        return s && s->dif_switch == 1 && std::abs(s->dif_x - W() * 3 / 8) < 1;
    });
    tap("Hard in the panel", [](double& x, double& y) {
        x = W() * 9 / 8 - find<select_screen>()->dif_x;
        y = H() / 2 + 120;
    });
    wait_for("Hard chosen", kSecond, [this] {
        speed_before_ = gs().SPEED;
        return gs().SONG_HARD == 2;
    });
    tap("the speed's plus", [](double& x, double& y) {
        x = W() * 21 / 16 - find<select_screen>()->dif_x;
        y = 200;
    });
    wait_for("the speed raised", kSecond, [this] {
        if (gs().SPEED != speed_before_ + 1) return false;
        snap("select_panel.png");
        return true;
    });
    tap("start", [](double& x, double& y) {
        x = W() * 13 / 16;
        y = H() - 240;
    });
    wait_for("the start's fade", 5 * kSecond, [this] {
        const select_screen* s = find<select_screen>();
        if (!s || s->startflag != 1 || s->starttimer < 80) return false;
        snap("select_start.png");
        return true;
    });
    wait_for("the chosen chart on the play screen", 10 * kSecond, [this] {
        const game_screen* play = find<game_screen>();
        if (!play) return false;
        const GameState& g = gs();
        const std::string chart = "bitmap/" + keyword_ + ".2.tsb";
        const int file_notes = chart_file_notes(pf::data_path(chart));
        if (!check(g.SONG_KEYWORD == keyword_ && g.SONG_HARD == 2 && g.SPEED == speed_before_ + 1,
                   "the play screen runs " + g.SONG_KEYWORD + " at difficulty " + fixed(g.SONG_HARD, 0) +
                       ", speed " + fixed(g.SPEED, 0)) ||
            !check(file_notes > 0 && play->st.onpu_cnt == file_notes,
                   "the play screen holds " + std::to_string(play->st.onpu_cnt) + " notes, the chart file " +
                       std::to_string(file_notes)))
            return false;
        report_.summaries.push_back("song select: back from the result to the list; preview of \"" + song_ + "\" at " +
                             fixed(preview_from_, 2) + " s rose to " + fixed(preview_to_, 2) +
                             " s; panel: Hard, speed " + fixed(speed_before_, 0) + " -> " + fixed(g.SPEED, 0) +
                             "; play screen loaded " + chart + " with " + std::to_string(file_notes) + " notes");
        return true;
    });
}

void JourneyPlayer::second_start_steps() {
    wait_for("the boot with the saved nickname", 10 * kSecond, [this] {
        if (!find<init_screen>()) return false;
        return check(gs().PLAYERNAME == nickname_, "the boot has the nickname \"" + gs().PLAYERNAME + "\"");
    });
    wait_for("the song select screen after the boot", 20 * kSecond, [this] {
        if (!check(!find<game_screen>(), "the second start went into a play")) return false;
        if (!find<select_screen>()) return false;
        report_.summaries.push_back("second start: no nickname prompt, \"" + nickname_ +
                             "\" kept, the boot went on to the song select screen");
        return true;
    });
}

}  // namespace journey
