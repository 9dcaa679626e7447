// The mixer on a thread of its own, keeping a ring of mixed frames a little ahead of an output
// that pulls them on its own thread (the browser's audio worklet), so that nothing of the sound
// waits for the game's frames. The lead is kept at `lead_frames` (two of the output's requests of
// 256 frames by default): what the game adds before the device. Where the output still comes up
// short (a machine whose threads are held up longer than the lead), the lead grows a step each
// time, up to kMostLead, and stays there. An output that stands (not begun yet, suspended, or
// asking in bursts further apart than 20 ms) finds the ring filled to kMostLead: the browser
// asks for many requests at once as its context starts or resumes.
//
// Its time stamps are frames written to the ring. The host tells which written frame is heard
// now (what the output has read, less what lies between it and the listener), so a position is
// exact between renders: the voice's position at its last render, less the frames from there back
// to the one heard.
#pragma once
#include <atomic>
#include <thread>

#include "platform/audio/output.h"
#include "platform/audio/output_ring.h"

namespace pf::audio {

class RingHost {
public:
    virtual ~RingHost() = default;
    // Starts the output pulling from `ring`; false when it cannot (the ring device then stays
    // closed).
    virtual bool start(OutputRing& ring) = 0;
    virtual void stop() = 0;
    // How many frames the heard frame lies behind the ring's writer count `written`, now.
    virtual double heard_behind(uint32_t written) = 0;
    // Seconds between the output and the listener.
    virtual double output_latency() = 0;
};

class RingDevice final : public Output {
public:
    static constexpr int kQuantum = 128;    // frames a render: the worklet's request
    static constexpr int kCapacity = 4096;  // frames the ring holds
    static constexpr int kMostLead = 2048;  // 43 ms

    ~RingDevice() override { close(); }
    // With `threaded` false no thread runs: pump() renders (for tests).
    bool open(Mixer& mixer, RingHost& host, int lead_frames = 512, bool threaded = true);
    void close() override;
    double latency() const override;
    double audible(const VoiceState& st, double& floor) override;

    // Renders what the ring lacks of its lead; returns the frames rendered.
    int pump();
    OutputRing* ring() { return ring_.get(); }
    uint64_t written() const { return written_.load(std::memory_order_acquire); }

private:
    void run();

    Mixer* mixer_ = nullptr;
    RingHost* host_ = nullptr;
    std::unique_ptr<OutputRing> ring_;
    int lead_ = 512;
    int32_t missing_seen_ = 0;  // the output's count of missing frames when the lead last grew
    int32_t read_seen_ = 0;     // the reader's count at the last pump that saw it move
    int still_pumps_ = 0;       // pumps since then
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> written_{0};  // frames rendered, as the 64-bit count behind kWrite
};

}  // namespace pf::audio
