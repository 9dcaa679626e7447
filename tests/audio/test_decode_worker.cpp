// The decoder thread and the mixer together, with the test in the audio callback's place: what
// the callback plays must be exactly what the instance decodes, across a seek, up to the end.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ogg_writer.h"
#include "platform/audio/decode_worker.h"
#include "platform/audio/instance_decoder.h"
#include "platform/audio/mixer.h"

using namespace pf::audio;

namespace {

constexpr int kBuffer = 480;

class DecodeWorkerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = audio_test::temp_folder("decode_worker");
        ASSERT_TRUE(audio_test::write_sine_ogg(dir_ + "/tone.ogg", 44100, 2, 1.2, 523));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    // The frames an instance decodes from `start`, as the reference.
    static std::vector<float> reference(const std::shared_ptr<const StreamData>& data, int64_t start, size_t frames) {
        InstanceDecoder dec;
        EXPECT_TRUE(dec.start(data, start, false));
        std::vector<float> out(2 * frames);
        for (size_t at = 0; at < frames;) {
            const int n = dec.read(out.data() + 2 * at, int(frames - at));
            if (n == 0) break;
            at += size_t(n);
        }
        return out;
    }

    // Renders buffers until the voice has played `frames` frames (or ended), keeping only what
    // it played: a voice's frames start each buffer, and an underrun leaves the rest silent.
    // The time limit only guards against a hang.
    std::vector<float> play(size_t frames) {
        std::vector<float> played, out(2 * kBuffer);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        mixer.apply_commands();  // a seek moves the position before anything plays
        double seconds = mixer.state(0).seconds;
        while (played.size() / 2 < frames && !mixer.state(0).ended && std::chrono::steady_clock::now() < give_up) {
            mixer.render(out.data(), kBuffer, 0);
            const double now = mixer.state(0).seconds;
            const auto n = size_t(std::llround((now - seconds) * kMixRate));
            seconds = now;
            if (n > kBuffer) break;  // the position jumped: the comparison will fail
            played.insert(played.end(), out.begin(), out.begin() + 2 * n);
            if (n < kBuffer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        played.resize(std::min(played.size(), 2 * frames));
        return played;
    }

    static inline std::string dir_;
    Mixer mixer{true};
};

TEST_F(DecodeWorkerTest, TheCallbackPlaysExactlyTheDecodedFramesThroughASeekToTheEnd) {
    auto data = load_stream(dir_ + "/tone.ogg", 0);
    ASSERT_TRUE(data->ok);
    DecodeWorker worker(mixer);
    VoiceStart v{0, data->frames, data->rate, false, true};
    uint32_t gen = mixer.start(0, v);
    worker.assign(0, gen, data, 0, false);

    EXPECT_EQ(play(20 * kBuffer), reference(data, 0, 20 * kBuffer));

    // Seek to 0.8 s while the ring still holds frames of the start: none of them may play.
    const int64_t at = 35280;
    gen = mixer.seek(0, at);
    worker.assign(0, gen, data, at, false);
    const size_t rest = size_t(frames_to_end(data->frames, at, data->rate));
    EXPECT_EQ(play(rest + 1), reference(data, at, rest));

    const VoiceState end = mixer.state(0);
    EXPECT_TRUE(end.ended);
    EXPECT_FALSE(end.active);
    EXPECT_NEAR(end.seconds, double(data->frames) / data->rate, 1.0 / kMixRate);
}

// Without a thread: nothing is decoded until a step, a step decodes at most its budget, and
// steps between buffers keep the callback playing exactly the decoded frames to the end.
TEST_F(DecodeWorkerTest, SteppedWorkerDecodesOnlyInBoundedStepsAndPlaysToTheEnd) {
    auto data = load_stream(dir_ + "/tone.ogg", 0);
    ASSERT_TRUE(data->ok);
    DecodeWorker worker(mixer, DecodeWorker::Mode::kStepped);
    VoiceStart v{0, data->frames, data->rate, false, true};
    const uint32_t gen = mixer.start(0, v);
    worker.assign(0, gen, data, 0, false);
    EXPECT_EQ(mixer.ring(0).written(), 0u);

    constexpr int kBudget = 1000;
    worker.step(kBudget);
    EXPECT_GT(mixer.ring(0).written(), 0u);
    EXPECT_LE(mixer.ring(0).written(), uint64_t(kBudget));

    const size_t frames = size_t(frames_to_end(data->frames, 0, data->rate));
    std::vector<float> played, out(2 * kBuffer);
    double seconds = 0;
    mixer.apply_commands();
    for (int buffers = 0; !mixer.state(0).ended && buffers < 1000; ++buffers) {
        worker.step(kBudget);  // about twice what a buffer plays
        mixer.render(out.data(), kBuffer, 0);
        const double now = mixer.state(0).seconds;
        const auto n = size_t(std::llround((now - seconds) * kMixRate));
        seconds = now;
        ASSERT_LE(n, size_t(kBuffer));
        played.insert(played.end(), out.begin(), out.begin() + 2 * n);
    }
    EXPECT_TRUE(mixer.state(0).ended);
    played.resize(std::min(played.size(), 2 * frames));
    EXPECT_EQ(played, reference(data, 0, frames));
}

// A page drawing four frames a second: each frame the callback plays a quarter of a second, more
// than a fixed slice decodes, and a step that catches up with the time since the last keeps the
// voice playing without a single short buffer to its end.
TEST_F(DecodeWorkerTest, SteppedWorkerKeepsUpAtAFewFramesASecond) {
    auto data = load_stream(dir_ + "/tone.ogg", 0);
    ASSERT_TRUE(data->ok);
    DecodeWorker worker(mixer, DecodeWorker::Mode::kStepped);
    VoiceStart v{0, data->frames, data->rate, false, true};
    worker.assign(0, mixer.start(0, v), data, 0, false);
    constexpr double kFrameMs = 250;
    constexpr int kBuffersAFrame = int(kFrameMs * kMixRate / 1000) / kBuffer;
    std::vector<float> out(2 * kBuffer);
    worker.catch_up(kFrameMs);  // the frame that started it took as long as every other
    mixer.apply_commands();
    double seconds = 0;
    int short_buffers = 0;
    for (int frame = 0; !mixer.state(0).ended && frame < 100; ++frame) {
        for (int b = 0; b < kBuffersAFrame && !mixer.state(0).ended; ++b) {
            mixer.render(out.data(), kBuffer, 0);
            const double now = mixer.state(0).seconds;
            if (!mixer.state(0).ended && std::llround((now - seconds) * kMixRate) < kBuffer) ++short_buffers;
            seconds = now;
        }
        worker.catch_up(kFrameMs);
    }
    EXPECT_TRUE(mixer.state(0).ended);
    EXPECT_EQ(short_buffers, 0);
}

}  // namespace
