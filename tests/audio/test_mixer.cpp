// The mixer's render function on its own: voices fed by hand through their rings, as the
// decoder thread feeds them.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "mixer_fixture.h"
#include "platform/audio/track_clock.h"

using namespace pf::audio;
using pf::audio::mixer_tests::MixerTest;

namespace {

TEST_F(MixerTest, AGainRampIsLinearPerSampleAndEndsOnItsTarget) {
    start(0, 48000);
    feed(0, 0.5f, 1000);
    mixer->set_gain(0, 0, 0);
    mixer->set_gain(0, 1, 10);  // 480 frames
    const auto out = render(1000);
    for (int k = 0; k < 480; ++k) ASSERT_NEAR(out[2 * k], 0.5f * float(k + 1) / 480, 1e-4) << k;
    for (int k = 480; k < 1000; ++k) ASSERT_FLOAT_EQ(out[2 * k + 1], 0.5f) << k;
    EXPECT_FLOAT_EQ(mixer->state(0).gain, 1.0f);
}

TEST_F(MixerTest, FramesOfAnEarlierGenerationAreNeverPlayed) {
    start(0, 48000);
    feed(0, 0.25f, 300);
    render(100);
    // A seek: the decoder has not yet reached the new generation, so the voice is quiet and
    // its position waits; then only the new frames play.
    const uint32_t gen = mixer->seek(0, 24000);
    feed(0, 0.25f, 100);  // still the old generation's frames
    auto out = render(50);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_DOUBLE_EQ(mixer->state(0).seconds, 0.5);
    mixer->begin_generation(0, gen);
    feed(0, 0.75f, 200);
    out = render(200);
    for (int k = 0; k < 200; ++k) ASSERT_EQ(out[2 * k], 0.75f) << k;
    EXPECT_DOUBLE_EQ(mixer->state(0).seconds, 0.5 + 200.0 / kMixRate);
}

TEST_F(MixerTest, AnUnderrunHoldsThePositionAndTheEndMarkEndsTheVoice) {
    const uint32_t gen = start(0, 300);
    feed(0, 0.5f, 200);
    auto out = render(256);
    EXPECT_EQ(out[2 * 199], 0.5f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_TRUE(mixer->state(0).active);
    EXPECT_DOUBLE_EQ(mixer->state(0).seconds, 200.0 / kMixRate);
    feed(0, 0.5f, 100);
    mixer->end_generation(0, gen);
    render(256);
    EXPECT_TRUE(mixer->state(0).ended);
    EXPECT_FALSE(mixer->state(0).active);
}

TEST_F(MixerTest, PausedVoicesKeepTheirFramesAndTheMasterIsClamped) {
    start(0, 48000);
    start(1, 48000);
    feed(0, 0.8f, 100);
    feed(1, 0.7f, 100);
    mixer->set_paused(1, true);
    auto out = render(50);
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    mixer->set_paused(1, false);
    out = render(50);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_DOUBLE_EQ(mixer->state(0).seconds, 100.0 / kMixRate);
    EXPECT_DOUBLE_EQ(mixer->state(1).seconds, 50.0 / kMixRate);
}

TEST(TrackClock, InterpolatesBetweenCallbacksWithoutRunningAheadOrBack) {
    const TrackClock clock{0.020};
    double floor = 0;
    // Delivered 1.000 s at the last callback: heard is 0.980 s then, moving with the wall clock.
    EXPECT_NEAR(clock.audible(1.0, 0.0, floor), 0.980, 1e-12);
    EXPECT_NEAR(clock.audible(1.0, 0.004, floor), 0.984, 1e-12);
    // A late callback: the position stops at what was delivered.
    EXPECT_NEAR(clock.audible(1.0, 0.035, floor), 1.0, 1e-12);
    // A callback whose voice got fewer frames (an underrun) never takes the position back.
    EXPECT_NEAR(clock.audible(1.015, 0.0, floor), 1.0, 1e-12);
    EXPECT_NEAR(clock.audible(1.015, 0.007, floor), 1.002, 1e-12);
}

}  // namespace
