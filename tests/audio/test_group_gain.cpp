// The sound groups' gains: the mixer plays each voice at its own gain times its group's, and a
// group's gain reaches the voices already playing at once.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/audio/audio_system.h"
#include "mixer_fixture.h"

using namespace pf::audio;

namespace {

// A voice of a group, fed `frames` frames of a constant `value`.
class GroupMixer : public pf::audio::mixer_tests::MixerTest {
protected:
    void start_in(int slot, int group, int frames, float value) {
        start(slot, 48000, false, group);
        feed(slot, value, frames);
    }
};

TEST_F(GroupMixer, EachVoiceIsMixedAtItsOwnGainTimesItsGroupsAndOnlyItsGroupsChangeReachesIt) {
    struct Case {
        int group;
        float group_gain, own_gain;
    };
    for (const Case c : {Case{0, 0.7f, 1}, Case{1, 0.3f, 0.5f}, Case{2, 0, 1}, Case{2, 1, 0.25f}}) {
        mixer = std::make_unique<Mixer>(true);
        start_in(0, c.group, 200, 0.5f);
        start_in(1, (c.group + 1) % kGroups, 200, 0.25f);  // another group's voice, alone on the right
        mixer->set_gain(0, c.own_gain, 0);
        mixer->set_gain(1, 0, 0);
        render(50);
        mixer->set_group_gain(c.group, c.group_gain);
        const auto out = render(50);
        EXPECT_FLOAT_EQ(out[0], 0.5f * c.own_gain * c.group_gain) << c.group;
        EXPECT_FLOAT_EQ(mixer->state(0).gain, c.own_gain) << "the voice's own gain stays its own";
        EXPECT_FLOAT_EQ(mixer->state(0).mixed, c.own_gain * c.group_gain);
        mixer->set_gain(1, 1, 0);
        EXPECT_FLOAT_EQ(render(50)[0], 0.5f * c.own_gain * c.group_gain + 0.25f) << "the other group at 1";
    }
}

TEST_F(GroupMixer, AFadeRunsPerSampleUnderTheGroupsGain) {
    start_in(0, 1, 1000, 0.5f);
    mixer->set_group_gain(1, 0.5f);
    mixer->set_gain(0, 0, 0);
    mixer->set_gain(0, 1, 10);  // 480 frames
    const auto out = render(1000);
    for (int k = 0; k < 480; ++k) ASSERT_NEAR(out[2 * k], 0.25f * float(k + 1) / 480, 1e-4) << k;
    for (int k = 480; k < 1000; ++k) ASSERT_FLOAT_EQ(out[2 * k + 1], 0.25f) << k;
}

constexpr double kFrameMs = 1000.0 / 60;

// The game-facing calls on the headless mixer.
class HeadlessGroups : public ::testing::Test {
protected:
    void SetUp() override {
        open_virtual();
        stream = pf::audio_create_silence(60);
    }
    void TearDown() override {
        pf::audio_destroy_stream(stream);
        close();
    }
    pf::StreamId stream = pf::kNone;
};

TEST_F(HeadlessGroups, AGroupsGainReachesItsPlayingInstancesAtOnceAndMultipliesTheirFades) {
    using pf::SoundGroup;
    const pf::SoundHandle music = pf::audio_play(stream, pf::kMusicPriority, false, SoundGroup::kMusic);
    const pf::SoundHandle note = pf::audio_play(stream, 1, false, SoundGroup::kNotes);
    const pf::SoundHandle theme = pf::audio_play(stream, pf::kMusicPriority, true);  // a screen's, by default
    advance(kFrameMs);
    pf::audio_set_group_gain(SoundGroup::kMusic, 0.6);
    EXPECT_DOUBLE_EQ(pf::audio_group_gain(SoundGroup::kMusic), 0.6);
    EXPECT_NEAR(mixed_gain(music), 0.6, 1e-6);
    EXPECT_NEAR(mixed_gain(note), 1, 1e-6);
    EXPECT_NEAR(mixed_gain(theme), 1, 1e-6);
    pf::audio_set_group_gain(SoundGroup::kNotes, 0);
    pf::audio_set_group_gain(SoundGroup::kScreens, 0.3);
    EXPECT_NEAR(mixed_gain(note), 0, 1e-6);
    EXPECT_NEAR(mixed_gain(theme), 0.3, 1e-6);
    // A screen's fade out runs as before, under its group's gain.
    pf::audio_set_gain(theme, 0, 1000);
    for (int i = 0; i < 30; ++i) advance(kFrameMs);
    EXPECT_NEAR(pf::audio_gain(theme), 0.5, 1e-4);
    EXPECT_NEAR(mixed_gain(theme), 0.15, 1e-4);
    // Out of range clamps; a new instance starts at its group's gain.
    pf::audio_set_group_gain(SoundGroup::kMusic, 3);
    EXPECT_DOUBLE_EQ(pf::audio_group_gain(SoundGroup::kMusic), 1);
    pf::audio_set_group_gain(SoundGroup::kNotes, 0.4);
    EXPECT_NEAR(mixed_gain(pf::audio_play(stream, 1, false, SoundGroup::kNotes)), 0.4, 1e-6);
    EXPECT_EQ(mixed_gain(pf::kNone), 0);
}

TEST_F(HeadlessGroups, EveryMixerOpenedStartsItsGroupsAtOne) {
    pf::audio_set_group_gain(pf::SoundGroup::kMusic, 0.2);
    open_virtual();
    EXPECT_DOUBLE_EQ(pf::audio_group_gain(pf::SoundGroup::kMusic), 1);
    // Set again after the opening, the gain is sent to the new mixer, not taken as unchanged.
    pf::audio_set_group_gain(pf::SoundGroup::kMusic, 0.2);
    EXPECT_NEAR(mixed_gain(pf::audio_play(stream, 1, false, pf::SoundGroup::kMusic)), 0.2, 1e-6);
}

}  // namespace
