// The calibration end to end in a real window: the sdl backend with SDL's dummy audio driver
// plays the click track, and a tapper thread pushes a touch at each moment a click is heard
// (the audible position the mixer reports, which under the dummy driver is all the latency
// there is), with a human-like scatter. So the real event stamping, the real audio clock and
// the screen's arithmetic together must give an offset of 0 within 3 ms. Then the seeing step
// nudges the visual correction, and a result screen shows a play's timing. Last, a second
// listening whose taps all come 130 ms before their clicks (as a sound path longer than the
// screen measures would put them): the taps did not line up, and Apply stores nothing.
// Screenshots of each.
// Usage: XDG_DATA_HOME=<folder> e2e_calibration_journey <folder for the screenshots>
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "app/game_install.h"
#include "options/calibration_screen.h"
#include "options/click_track.h"
#include "options/option_screen.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/sdl/synthetic_touch.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "state/game_state.h"
#include "state/save_data.h"
#include "state/screens.h"

namespace {

// The frames at which the journey acts and the screenshots are taken (60 frames a second at
// most). A listening takes about 28 s of clicks, and longer on a loaded machine: SDL's dummy
// audio driver sleeps a buffer's length after each mix, so its clock falls behind the wall's by
// the time it waits for a core. 2,400 frames leave 40 s.
constexpr int kListenFrames = 2400;
constexpr int kStart = 60, kListening = 800, kListenDone = kStart + kListenFrames, kApply = kListenDone + 10;
constexpr int kNext = kListenDone + 40, kSeeing = kListenDone + 200, kPlus1 = kSeeing + 10, kPlus2 = kSeeing + 20;
constexpr int kDone = kSeeing + 60, kOptions = kSeeing + 160, kResult = kSeeing + 180;
constexpr int kResultShot = kResult + 260, kAgain = kResultShot + 10;
constexpr int kAgainStart = kAgain + 60, kAgainDone = kAgainStart + kListenFrames, kAgainApply = kAgainDone + 10;
constexpr int kQuit = kAgainApply + 30;
constexpr double kAgainEarlyMs = -130;  // where the second listening's taps fall

// Touches pushed at chosen moments of the program clock, from a thread of their own.
class Tapper {
public:
    Tapper() : thread_([this] { run(); }) {}
    ~Tapper() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void at(double ms, const SDL_Event& e) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({ms, e});
        }
        wake_.notify_all();
    }

private:
    struct Item {
        double ms;
        SDL_Event event;
    };
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (queue_.empty()) {
                wake_.wait(lock);
                continue;
            }
            Item next = queue_.front();
            queue_.pop_front();
            lock.unlock();
            // Sleep to a millisecond before, then spin: the push lands on its moment.
            while (pf::current_time_ms() < next.ms - 1.5) std::this_thread::sleep_for(std::chrono::microseconds(500));
            while (pf::current_time_ms() < next.ms) {
            }
            SDL_PushEvent(&next.event);
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    bool stop_ = false;
    std::thread thread_;
};

// Scatter with a median of 0: quantiles of a 15 ms normal spread, shuffled, tails made outliers.
double scatter(int i) {
    static const double e[24] = {-110, -23.01, -18.87, -15.82, -13.31, -11.12, -9.15, -7.33, -5.61, -3.96, -2.36, -0.78,
                                 0.78, 2.36,   3.96,   5.61,   7.33,   9.15,   11.12, 13.31, 15.82, 18.87, 95,    130};
    return e[(i * 7) % 24];
}

// What the journey found; it outlives the objects, which go when the run ends.
struct Outcome {
    std::string failure;
    double applied = 1e9, median = 0, spread = 0;
    int taps = 0;
    bool ran = false;
    TapVerdict again;  // the second listening's
    double offset_after_again = 1e9;
};
Outcome g_outcome;

struct Journey : pf::Object {
    Journey() { persistent = true; }
    int frame = 0;
    int next_click = click_track::kCountIn;
    double tap_error = 0, scatter_scale = 1;  // where the listening's taps fall about the clicks
    Tapper* tapper = nullptr;

    void fail(const std::string& why) {
        if (g_outcome.failure.empty()) g_outcome.failure = why;
    }
    void tap(double x, double y) {
        pf::sdl::push_touch(SDL_FINGERDOWN, 9, x, y);
        pf::sdl::push_touch(SDL_FINGERUP, 9, x, y);
    }
    void tap(const CalibrationButton& b) { tap(b.left + b.width / 2, b.top + b.height / 2); }

    void schedule_taps(calibration_screen& c) {
        const double heard = pf::audio_position(c.click_play) * 1000;
        const double now = pf::current_time_ms();
        while (heard > 0 && next_click < click_track::kCountIn + 24 && click_track::click_ms(next_click) - heard < 300) {
            const double at =
                now + click_track::click_ms(next_click) - heard + tap_error + scatter(next_click) * scatter_scale;
            const double x = 300 + 97.0 * (next_click % 13), y = 250 + 40.0 * (next_click % 11);
            const SDL_FingerID finger = 20 + next_click % 3;
            tapper->at(at, pf::sdl::touch_event(SDL_FINGERDOWN, finger, x, y));
            tapper->at(at + 60, pf::sdl::touch_event(SDL_FINGERUP, finger, x, y));
            ++next_click;
        }
    }

    void on_step() override {
        ++frame;
        calibration_screen* c = pf::world().first<calibration_screen>();
        using namespace calibration_layout;
        if (frame == kStart) c ? tap(slot(2)) : fail("the calibration screen is not up");
        if (c && c->phase == calibration_screen::Phase::Listening) schedule_taps(*c);
        if (frame == kListenDone) {
            if (!c || c->phase != calibration_screen::Phase::ListenDone) return fail("the listening did not end");
            g_outcome.taps = c->verdict.taps, g_outcome.median = c->verdict.median, g_outcome.spread = c->verdict.spread;
        }
        if (frame == kApply && c) tap(slot(1));
        if (frame == kNext && c) {
            g_outcome.applied = gs().OFFSET_GB;
            tap(slot(2));
        }
        if (frame == kSeeing && (!c || c->phase != calibration_screen::Phase::Seeing)) fail("no seeing step");
        if ((frame == kPlus1 || frame == kPlus2) && c) tap(see_button(2));
        if (frame == kDone && c) tap(see_button(3));
        if (frame == kOptions && !pf::world().first<option_screen>()) fail("not back on the options screen");
        if (frame == kResult) show_result();
        if (frame == kAgain) pf::world().goto_screen(rCalibrate);
        if (frame == kAgainStart) {
            if (!c) return fail("the calibration screen is not up again");
            next_click = click_track::kCountIn;
            tap_error = kAgainEarlyMs, scatter_scale = 0.1;
            tap(slot(2));
        }
        if (frame == kAgainDone) {
            if (!c || c->phase != calibration_screen::Phase::ListenDone) return fail("the second listening did not end");
            g_outcome.again = c->verdict;
        }
        if (frame == kAgainApply && c) tap(slot(1));
        if (frame == kQuit) {
            g_outcome.offset_after_again = gs().OFFSET_GB;
            g_outcome.ran = true;
            pf::world().quit();
        }
    }

    // A finished play whose presses ran 25 ms late, shown on the result screen.
    void show_result() {
        GameState& g = gs();
        g.SONG_ID = 10001;
        g.SONG_NAME = "Neon Drive";
        g.SONG_ARTIST = "Lumen Vale";
        g.SONG_KEYWORD = "neon_drive";
        g.SONG_HARD = 2;
        g.SONG_RANK = 7;
        g.ONPU_CNT = 240;
        g.HIT = 231;
        g.MAXCOMBO = 118;
        g.SCORE = 231.0 / 240 * 100;
        g.HIT_TIMING.clear();
        for (int i = 0; i < 231; ++i) g.HIT_TIMING.push_back(25 + 16 * std::sin(i * 2.399) * std::fabs(std::sin(i * 0.7)));
        pf::world().goto_screen(rResult);
    }
};

Tapper* g_tapper = nullptr;

void install(pf::World& w) {
    install_game(w);
    load_resources();
    load_save_data();
    gs().LANGUAGE = Language::en;
    gs().OFFSET_GB = -10;
    pf::backend().window_set_size(960, 540);  // the smallest the game allows: the software renderer keeps up
    w.create<Journey>()->tapper = g_tapper;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    const char* home = std::getenv("XDG_DATA_HOME");
    if (argc != 2 || !home) {
        std::fputs("usage: XDG_DATA_HOME=<folder> e2e_calibration_journey <folder for the screenshots>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::string shots = (folder / "shot%d.png").string() + ":" + std::to_string(kListening) + "," +
                              std::to_string(kListenDone) + "," + std::to_string(kSeeing) + "," +
                              std::to_string(kOptions) + "," + std::to_string(kResultShot) + "," +
                              std::to_string(kAgainDone + 5);
    setenv("TESSORIA_SCREENSHOT", shots.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    Tapper tapper;
    g_tapper = &tapper;
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rCalibrate;
    const int status = pf::run_sdl(setup);

    std::string failure = status != 0 ? "the game could not run" : g_outcome.failure;
    if (failure.empty() && !g_outcome.ran) failure = "the run ended before the journey did";
    const std::string save = file_text(std::string(home) + "/tessoria/savedata");
    if (failure.empty() && g_outcome.taps != 24) failure = "taps counted: " + std::to_string(g_outcome.taps);
    if (failure.empty() && std::fabs(g_outcome.applied) > 3)
        failure = "the applied offset is " + std::to_string(g_outcome.applied) + " ms, not 0";
    if (failure.empty() && save.find("offsetvisual=10\n") == std::string::npos) failure = "the visual correction was not saved";
    const TapVerdict& again = g_outcome.again;
    if (failure.empty() && (again.taps != 24 || again.too_wide || again.lined_up || again.trusted()))
        failure = "taps 130 ms early on every click were taken: median " + std::to_string(again.median) + " ms";
    if (failure.empty() && (g_outcome.offset_after_again != g_outcome.applied ||
                            save.find("offsetgb=" + pf::number_text(g_outcome.applied) + "\n") == std::string::npos))
        failure = "the second listening's Apply changed the offset to " + std::to_string(g_outcome.offset_after_again);
    const std::pair<int, const char*> names[] = {{kListening, "listening"}, {kListenDone, "listen_done"},
                                                 {kSeeing, "seeing"}, {kOptions, "options_offset"},
                                                 {kResultShot, "result_timing"}, {kAgainDone + 5, "not_lined_up"}};
    for (const auto& [frame, name] : names) {
        std::error_code error;
        std::filesystem::rename(folder / ("shot" + std::to_string(frame) + ".png"), folder / (std::string(name) + ".png"),
                                error);
        if (error && failure.empty()) failure = std::string("no screenshot ") + name;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "calibration journey: FAILED: %s\n", failure.c_str());
        return 1;
    }
    std::printf("calibration journey: ok: %d taps, median %.2f ms, spread %.2f ms, offset applied %g ms; "
                "taps 130 ms early: median %.2f ms, spread %.2f ms, not applied\n",
                g_outcome.taps, g_outcome.median, g_outcome.spread, g_outcome.applied, again.median, again.spread);
    return 0;
}
