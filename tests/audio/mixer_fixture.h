// The mixer on its own: voices fed by hand through their rings, as the decoder thread feeds them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/mixer.h"

namespace pf::audio::mixer_tests {

class MixerTest : public ::testing::Test {
protected:
    // Starts a streaming voice of `length` frames at 48 kHz in a sound group and gives it its
    // generation.
    uint32_t start(int slot, int64_t length, bool loop = false, int group = 0) {
        VoiceStart v;
        v.length = length;
        v.loop = loop;
        v.group = group;
        v.from_ring = true;
        const uint32_t gen = mixer->start(slot, v);
        mixer->begin_generation(slot, gen);
        return gen;
    }
    void feed(int slot, float value, int frames) {
        std::vector<float> data(size_t(2 * frames), value);
        ASSERT_EQ(mixer->ring(slot).write(data.data(), size_t(frames)), size_t(frames));
    }
    std::vector<float> render(int frames) {
        std::vector<float> out(size_t(2 * frames), 99.0f);
        mixer->render(out.data(), frames, ++ticks);
        return out;
    }

    std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>(true);
    uint64_t ticks = 0;
};

}  // namespace pf::audio::mixer_tests
