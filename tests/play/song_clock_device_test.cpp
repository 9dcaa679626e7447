// The song clock of the real play screen against the music on the real mixer and device code,
// with a scripted device (callbacks at chosen times against a performance counter that only the
// test moves) and the headless program clock. What the listener hears is worked out from the
// script alone, so these figures are the model's own and no load on the machine moves them.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../support/scripted_device.h"
#include "platform/audio.h"
#include "play/song_clock.h"
#include "play_fixture.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kOffsetMs = 40;    // a player's offset, so that it must cancel out
constexpr double kMusicMs = 20000;  // of music played; the chart's one note lies beyond it
constexpr double kSettleMs = 1000;  // the start may be corrected within the first second
constexpr double kFirstCallbackMs = 2.5;
constexpr double kExact = 1e-5;  // ms

struct Update {
    double now, shindo, start_time, track_ms;  // track_ms: the position the screen read
    bool heard;                                // the music was heard by this update
    bool corrected;                            // start_time moved in this update, after that
};

struct PlayRun {
    std::vector<Update> updates;  // from the update that started the music
    double buffer_ms = 0;
};

// Plays the song for kMusicMs on a device of `frames` whose callbacks `script` schedules.
PlayRun play(int frames, bool paced, const std::function<void(test::ScriptedDevice&)>& script) {
    playtest::TempData data;
    data.write_chart("clock", 0, {{kMusicMs / 1000 + 20, 1, 6, 2}});
    playtest::reset_settings();
    gs().SONG_KEYWORD = "clock";
    gs().OFFSET_GB = kOffsetMs;
    auto session = playtest::start_play(data.dir());
    // The scripted device takes the headless mixer's place before the music starts.
    test::ScriptedDevice device(frames, paced);
    script(device);
    PlayRun run;
    run.buffer_ms = device.buffer_ms();
    for (int frame = 0; frame < 200 + int(kMusicMs / kFrameMs); ++frame) {
        device.advance_to(session->now_ms() + kFrameMs);
        session->frame();
        const game_screen* s = playtest::screen(*session);
        if (!s) break;
        if (s->st.start_flag != 1) continue;
        // Until the music is heard the start follows the program clock; that is no correction.
        const bool corrected = !run.updates.empty() && run.updates.back().heard &&
                               s->st.start_time != run.updates.back().start_time;
        run.updates.push_back({session->now_ms(), s->st.SHINDO, s->st.start_time,
                               pf::audio_position(s->st.bgm_play) * 1000, s->st.music_heard, corrected});
    }
    return run;
}

double play_ms(const PlayRun& r) { return r.updates.front().now; }

// Callbacks every buffer from kFirstCallbackMs, each `early_ms` early (after the first).
void steady(test::ScriptedDevice& d, double early_ms = 0) {
    d.schedule(kFirstCallbackMs, 200 * kFrameMs + kMusicMs + 1000, d.buffer_ms(),
               [=](int k) { return k == 0 ? 0.0 : -early_ms; });
}

// The due time of the first callback after the music started: the music's first buffer.
double first_due(const PlayRun& r, double early_ms = 0) {
    const double k = std::floor((play_ms(r) + early_ms - kFirstCallbackMs) / r.buffer_ms) + 1;
    return kFirstCallbackMs + k * r.buffer_ms;
}

// The song clock after each update against what the listener hears then, less the offset.
double lead(const Update& u, double heard_ms) { return u.shindo - (std::max(0.0, heard_ms) - kOffsetMs); }

TEST(SongClockOnADevice, OnASteadyDeviceTheClockAgreesWithTheSoundFromTheFirstFrame) {
    struct Case {
        const char* name;
        int frames;
        bool paced;
        int latency_buffers;
    };
    const Case cases[] = {
        {"a sound card, 480 frames", 480, false, 2},
        {"a sound card, 240 frames", 240, false, 2},
        // Each callback on its due time: one that comes early waits inside for it, which a
        // single-threaded script cannot show between two frames (the device clock test does).
        {"the dummy driver, 512 frames", 512, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayRun r = play(c.frames, c.paced, [&](test::ScriptedDevice& d) { steady(d); });
        ASSERT_FALSE(r.updates.empty());
        const double b = r.buffer_ms, first = first_due(r);
        // The first buffer ends `latency` after its due time.
        auto heard = [&](double t) { return t - first + b - c.latency_buffers * b; };
        int corrections = 0;
        for (const Update& u : r.updates) {
            ASSERT_NEAR(u.track_ms, std::max(0.0, heard(u.now)), kExact) << "at " << u.now;
            // Before the first sound the clock stands at the song's start, as the sound does.
            EXPECT_NEAR(lead(u, heard(u.now)), 0, kExact) << "at " << u.now;
            corrections += u.corrected;
        }
        EXPECT_EQ(corrections, 0);
        EXPECT_GT(r.updates.back().shindo, kMusicMs - 2 * kSettleMs);
    }
}

TEST(SongClockOnADevice, AStalledDeviceIsCaughtUpInTheUpdateThatSeesMoreThan20Ms) {
    // A sound card of 480 frames whose callbacks stop for 150 ms, five seconds into the music:
    // the card runs dry, the sound stops where the delivered frames end and goes on from there.
    double last = 0, resumed = 0, delivered = 0;
    const PlayRun r = play(480, false, [&](test::ScriptedDevice& d) {
        const double stall_at = 200 * kFrameMs + 5000;
        d.schedule(kFirstCallbackMs, stall_at);
        last = d.callbacks.back();
        resumed = last + d.buffer_ms() + 150;
        d.schedule(resumed, 200 * kFrameMs + kMusicMs + 1000, d.buffer_ms(), [](int) { return 0.0; });
    });
    ASSERT_FALSE(r.updates.empty());
    const double b = r.buffer_ms, first = first_due(r);
    delivered = last - first + b;  // ms of the music handed over before the stall
    auto heard = [&](double t) {
        if (t < resumed) return std::min(delivered, t - first - b);
        return delivered + (t - resumed);
    };
    int corrections = 0;
    for (const Update& u : r.updates) {
        ASSERT_NEAR(u.track_ms, std::max(0.0, heard(u.now)), kExact) << "at " << u.now;
        // The rule holds in every update: a clock more than 20 ms off the sound is set to it.
        EXPECT_LE(std::abs(lead(u, heard(u.now))), play::kDriftToleranceMs) << "at " << u.now;
        if (u.corrected) {
            ++corrections;
            EXPECT_NEAR(lead(u, heard(u.now)), 0, kExact) << "a correction sets the clock to the sound, at " << u.now;
            EXPECT_GT(u.now, last) << "corrected before the stall";
            EXPECT_LT(u.now, resumed + kFrameMs) << "corrected after the stall";
        }
    }
    EXPECT_GE(corrections, 1);
}

TEST(SongClockOnADevice, AFastSoundCardPullsTheClockAlongInStepsOfAtMost20Ms) {
    // A sound card whose crystal runs 5 % fast against the performance counter: the music
    // gains 50 ms a second on the program clock, and the clock must keep up with it.
    const PlayRun r = play(480, false, [](test::ScriptedDevice& d) {
        d.schedule(kFirstCallbackMs, 200 * kFrameMs + kMusicMs + 1000, 0.95 * d.buffer_ms(), [](int) { return 0.0; });
    });
    ASSERT_FALSE(r.updates.empty());
    const double b = r.buffer_ms, period = 0.95 * b;
    const double first = kFirstCallbackMs + (std::floor((play_ms(r) - kFirstCallbackMs) / period) + 1) * period;
    // b of music per callback; between callbacks it runs with the counter, so the position lags
    // the card's rate by at most 5 % of a period.
    auto heard = [&](double t) { return (t - first) / 0.95 - b; };
    int corrections = 0;
    for (const Update& u : r.updates) {
        if (heard(u.now) > 0) ASSERT_NEAR(u.track_ms, heard(u.now), 0.05 * b + kExact) << "at " << u.now;
        EXPECT_LE(std::abs(u.shindo - (u.track_ms - kOffsetMs)), play::kDriftToleranceMs) << "at " << u.now;
        corrections += u.corrected;
    }
    // 5 % of 20 s is 1000 ms, caught up in steps of 20 ms and a little more.
    EXPECT_GE(corrections, 40);
    EXPECT_LE(corrections, 50);
}

}  // namespace
