// The ring device without its thread: the test pumps it and reads the ring as the browser's
// worklet does, a request of 128 frames at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/ring_device.h"

using namespace pf::audio;

namespace {

// An output read by hand, with a fixed path to the listener.
class HandOutput final : public RingHost {
public:
    bool start(OutputRing& r) override {
        ring = &r;
        return startable;
    }
    void stop() override { ring = nullptr; }
    double heard_behind(uint32_t written) override {
        return double(int32_t(written - uint32_t(ring->load(OutputRing::kRead)))) + path_frames;
    }
    double output_latency() override { return path_frames / kMixRate; }

    // One request: what the ring holds of it, silence for the rest, as the worklet plays it.
    std::vector<float> request(int frames = RingDevice::kQuantum) {
        std::vector<float> out(size_t(2 * frames), 0.0f);
        const auto read = uint32_t(ring->load(OutputRing::kRead));
        const int got = std::min(frames, int(ring->fill()));
        for (int i = 0; i < got; ++i) {
            out[size_t(2 * i)] = ring->at(read + uint32_t(i))[0];
            out[size_t(2 * i + 1)] = ring->at(read + uint32_t(i))[1];
        }
        ring->slot(OutputRing::kRead).store(int32_t(read + uint32_t(got)));
        if (got > 0) ring->slot(OutputRing::kStarted).store(1);
        return out;
    }

    OutputRing* ring = nullptr;
    bool startable = true;
    double path_frames = 960;  // 20 ms
};

// A voice that runs on the clock alone, started at frame 0 of the ring.
VoiceStart silent_voice(int64_t frames) {
    VoiceStart v;
    v.length = frames;
    return v;
}

class RingDeviceTest : public ::testing::Test {
protected:
    // `n` requests, each followed by the pump that refills the ring.
    void serve(int n) {
        for (int i = 0; i < n; ++i) {
            out.request();
            device.pump();
        }
    }

    Mixer mixer{true};
    HandOutput out;
    RingDevice device;
};

TEST_F(RingDeviceTest, KeepsItsLeadAndTellsTheHeardPositionExactly) {
    mixer.start(0, silent_voice(10 * kMixRate));
    ASSERT_TRUE(device.open(mixer, out, 512, false));
    // The output finds the ring deep before its first request (it asks for many at once as it begins).
    EXPECT_EQ(out.ring->fill(), RingDevice::kMostLead);
    EXPECT_DOUBLE_EQ(device.latency(), (512 + 960) / double(kMixRate));

    for (int request = 1; request <= 40; ++request) {
        out.request();
        const int rendered = device.pump();
        // Once it reads, the lead comes down to its mark and stays there: a render for each request.
        const int fill = std::max(512, RingDevice::kMostLead - 128 * request);
        EXPECT_EQ(out.ring->fill(), fill) << request;
        EXPECT_EQ(rendered, RingDevice::kMostLead - 128 * request < 512 ? 128 : 0) << request;
        // Heard: what was read, less the path. The voice began with the ring's first frame.
        const double heard = 128.0 * request - out.path_frames;
        double floor = 0;
        EXPECT_NEAR(device.audible(mixer.state(0), floor), std::max(0.0, heard / kMixRate), 1e-9) << request;
    }
}

TEST_F(RingDeviceTest, AnOutputThatStandsFindsTheRingDeepWhenItAsksAgain) {
    ASSERT_TRUE(device.open(mixer, out, 512, false));
    serve(20);
    ASSERT_EQ(out.ring->fill(), 512);
    // Suspended: the pumps see no read.
    for (int i = 0; i < 19; ++i) device.pump();
    EXPECT_EQ(out.ring->fill(), 512);
    device.pump();
    EXPECT_EQ(out.ring->fill(), RingDevice::kMostLead);
    // It resumes with a burst of requests, all served.
    for (int i = 0; i < 12; ++i) out.request();
    EXPECT_EQ(out.ring->fill(), 512);
    EXPECT_EQ(out.ring->load(OutputRing::kMissing), 0);
}

TEST_F(RingDeviceTest, NeverRunsBackward) {
    mixer.start(0, silent_voice(10 * kMixRate));
    ASSERT_TRUE(device.open(mixer, out, 512, false));
    serve(30);
    double floor = 0;
    const double before = device.audible(mixer.state(0), floor);
    // A path that grew (a headset plugged in) would put the heard frame back: the position holds.
    out.path_frames += 2000;
    EXPECT_DOUBLE_EQ(device.audible(mixer.state(0), floor), before);
}

TEST_F(RingDeviceTest, ItsThreadRefillsWhatTheReaderTakes) {
    ASSERT_TRUE(device.open(mixer, out, 512, true));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int most = 0, served = 0;
    while (served < 200 && std::chrono::steady_clock::now() < give_up) {
        if (out.ring->fill() < RingDevice::kQuantum) {
            std::this_thread::yield();
            continue;
        }
        most = std::max(most, int(out.ring->fill()));
        out.request();
        ++served;
    }
    EXPECT_EQ(served, 200);
    // A reader held up 20 ms (a loaded machine) stands, and may find the ring deep.
    EXPECT_LE(most, RingDevice::kMostLead);
    device.close();
}

TEST_F(RingDeviceTest, AnOutputThatCameUpShortGetsALongerLeadUpToItsMost) {
    ASSERT_TRUE(device.open(mixer, out, 512, false));
    for (int shortfall = 1; shortfall <= 10; ++shortfall) {
        out.ring->slot(OutputRing::kMissing).fetch_add(128);
        out.request();
        device.pump();
        EXPECT_EQ(out.ring->load(OutputRing::kLead), std::min(512 + 256 * shortfall, RingDevice::kMostLead));
    }
    // Drained to the grown lead, it stays there.
    serve(20);
    EXPECT_EQ(out.ring->fill(), RingDevice::kMostLead);
    EXPECT_EQ(out.ring->load(OutputRing::kLead), RingDevice::kMostLead);
}

TEST_F(RingDeviceTest, AnOutputThatCannotStartLeavesItClosed) {
    out.startable = false;
    EXPECT_FALSE(device.open(mixer, out, 512, true));
    EXPECT_EQ(device.ring(), nullptr);
}

}  // namespace
