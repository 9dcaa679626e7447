// Streams and their decoding: real Ogg files written by the test, then read back the way a
// playing instance reads them.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "ogg_writer.h"
#include "platform/audio/instance_decoder.h"
#include "platform/audio/ogg_stream.h"

using namespace pf::audio;

namespace {

// Each test writes its files into one folder shared by the whole suite, so names have to differ
// between tests. The usual path is to write an Ogg file, load it with load_stream, run it through
// decode_all and check the frame count or the signal. Samples are interleaved stereo, so a frame
// count is half the float count.
class Streams : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir_ = audio_test::temp_folder("streams"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    static std::string file(const std::string& name) { return dir_ + "/" + name; }

    // Everything the decoder makes for one play-once instance.
    static std::vector<float> decode_all(std::shared_ptr<const StreamData> data, int64_t start = 0) {
        InstanceDecoder dec;
        // The start point counts frames at the source rate, while the frames returned are at
        // kMixRate.
        EXPECT_TRUE(dec.start(std::move(data), start, false));
        std::vector<float> out;
        std::vector<float> block(2 * 700);
        while (!dec.finished()) {
            const int n = dec.read(block.data(), 700);
            // Leaves the loop even if the decoder does not call itself finished, so a stalled
            // decoder shows up as a wrong length and not as a hang.
            if (n == 0) break;
            out.insert(out.end(), block.begin(), block.begin() + 2 * n);
        }
        return out;
    }

    // Sign changes per second on the left channel: twice the frequency.
    static double frequency(const std::vector<float>& frames, size_t from, size_t to) {
        int crossings = 0;
        // Starts one past from because each step looks back one frame. A sample of exactly 0
        // counts as positive.
        for (size_t i = from + 1; i < to; ++i)
            if ((frames[2 * i - 2] < 0) != (frames[2 * i] < 0)) ++crossings;
        // Two crossings make a cycle: 1144 crossings over 62400 frames (1.3 s) give 440 Hz. One
        // crossing more or less shifts that by about 0.4 Hz, well inside the tolerance of 2.
        return crossings / 2.0 / (double(to - from) / kMixRate);
    }

    // Static because the suite hooks set and use it without a fixture object.
    static inline std::string dir_;
};

TEST_F(Streams, A44kMonoFilePlaysAt48kOnBothSidesForItsExactLength) {
    ASSERT_TRUE(audio_test::write_sine_ogg(file("mono.ogg"), 44100, 1, 1.5, 440));
    auto data = load_stream(file("mono.ogg"), 0);
    ASSERT_TRUE(data->ok);
    EXPECT_EQ(data->rate, 44100);
    EXPECT_EQ(data->channels, 1);
    // 44100 * 1.5 source frames, which become 66150 * 48000 / 44100 = 72000 after resampling.
    EXPECT_EQ(data->frames, 66150);
    EXPECT_DOUBLE_EQ(data->length_seconds(), 1.5);

    const auto out = decode_all(data);
    EXPECT_EQ(out.size() / 2, 72000u);  // 1.5 s at 48 kHz
    for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << i / 2;
    // Leaves out the first and last 4800 frames (0.1 s) so that edge effects do not count.
    EXPECT_NEAR(frequency(out, 4800, 67200), 440, 2);
}

TEST_F(Streams, AStartPointLeavesOnlyTheRestOfTheStream) {
    ASSERT_TRUE(audio_test::write_sine_ogg(file("rest.ogg"), 32000, 2, 2, 300));
    auto data = load_stream(file("rest.ogg"), 0);
    ASSERT_TRUE(data->ok);
    const auto out = decode_all(data, 48000);  // from 1.5 s
    // 64000 - 48000 = 16000 source frames remain, 0.5 s at 32 kHz. The literal on the next line
    // keeps frames_to_end itself honest.
    EXPECT_EQ(out.size() / 2, size_t(frames_to_end(64000, 48000, 32000)));
    EXPECT_EQ(out.size() / 2, 24000u);
}

TEST_F(Streams, ALoopRunsOnWithoutAGap) {
    // 0.5 s holding exactly 100 cycles: a clean loop has no jump at the seam.
    ASSERT_TRUE(audio_test::write_sine_ogg(file("loop.ogg"), 48000, 2, 0.5, 200));
    auto data = load_stream(file("loop.ogg"), 0);
    InstanceDecoder dec;
    ASSERT_TRUE(dec.start(data, 0, true));
    // One pass makes 24000 frames, so 60000 cover two and a half passes and cross the seam twice.
    std::vector<float> out(2 * 60000);
    // A read may give fewer frames than asked for, so the position moves by what was made.
    for (int at = 0; at < 60000;) at += dec.read(out.data() + 2 * at, 60000 - at);
    EXPECT_FALSE(dec.finished());
    // The largest step of a 200 Hz sine at half scale is about 0.013 per frame.
    float worst = 0;
    for (int i = 1; i < 60000; ++i) worst = std::max(worst, std::abs(out[2 * i] - out[2 * i - 2]));
    // About twice the sine's own largest step, which leaves room for coding error but not for a
    // clear jump.
    EXPECT_LT(worst, 0.03f);
    EXPECT_NEAR(frequency(out, 0, 60000), 200, 2);
}

TEST_F(Streams, SurroundFilesFoldDownToTheirSides) {
    // Six channels in Vorbis order: front left, centre, front right, rear left, rear right, LFE.
    ASSERT_TRUE(audio_test::write_ogg(file("surround.ogg"), 48000, 6, 24000, [](long i, int c) {
        const float s = float(0.5 * std::sin(2 * std::numbers::pi * 500 * double(i) / 48000));
        return c == 0 || c == 5 ? s : 0.0f;  // front left and LFE only
    }));
    auto data = load_stream(file("surround.ogg"), 0);
    ASSERT_TRUE(data->ok);
    EXPECT_EQ(data->channels, 6);
    const auto out = decode_all(data);
    double left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) left += out[i] * out[i], right += out[i + 1] * out[i + 1];
    // The LFE carries the same tone, so this also fails if it reaches the right side at more than
    // a tenth of the left side's amplitude; energy goes with the square.
    EXPECT_GT(left, 100 * right);
    // A low floor against near silence: front left at full level would sum to 24000 * 0.125 =
    // 3000.
    EXPECT_GT(left, 1.0);
}

TEST_F(Streams, UnreadableFilesGiveSilentStreamsAndALogLine) {
    ASSERT_TRUE(audio_test::write_sine_ogg(file("good.ogg"), 44100, 2, 1, 440));
    std::ifstream in(file("good.ogg"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Returns the path so that the case table can create its files while it is filled in. The
    // temporary stream closes at the end of its statement, before the path is used.
    const auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    };
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {file("missing.ogg"), "is missing"},
        {write("empty.ogg", ""), "not a readable Ogg Vorbis"},
        {write("cut.ogg", bytes.substr(0, 60)), "not a readable Ogg Vorbis"},
        {write("noise.ogg", std::string(5000, '\x5a')), "not a readable Ogg Vorbis"},
    };
    for (const Case& c : cases) {
        // Captures around load_stream alone, so the text searched below cannot come from the
        // decoder's start.
        testing::internal::CaptureStderr();
        auto data = load_stream(c.path, 2.5);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(data->ok) << c.path;
        // An unreadable file takes the length passed to load_stream as its own.
        EXPECT_DOUBLE_EQ(data->length_seconds(), 2.5) << c.path;
        EXPECT_NE(log.find(c.why), std::string::npos) << c.path << ": " << log;
        EXPECT_NE(log.find(c.path), std::string::npos) << log;
        InstanceDecoder dec;
        EXPECT_FALSE(dec.start(data, 0, false)) << c.path;
    }
}

TEST_F(Streams, DamagedAudioPagesStillPlayForTheStatedLength) {
    ASSERT_TRUE(audio_test::write_sine_ogg(file("whole.ogg"), 44100, 2, 2, 440));
    std::ifstream in(file("whole.ogg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Garble a stretch of the audio pages; the headers (the first few kilobytes) and the last
    // page stay intact.
    for (size_t i = bytes.size() * 6 / 10; i < bytes.size() * 8 / 10; ++i) bytes[i] = char(bytes[i] * 31 + 7);
    std::ofstream(file("garbled.ogg"), std::ios::binary) << bytes;

    auto data = load_stream(file("garbled.ogg"), 0);
    ASSERT_TRUE(data->ok);
    const auto out = decode_all(data);
    // Damage may change the sound but not the frame count, which must match the length the stream
    // states.
    EXPECT_EQ(out.size() / 2, size_t(frames_to_end(data->frames, 0, data->rate)));
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
}

}  // namespace
