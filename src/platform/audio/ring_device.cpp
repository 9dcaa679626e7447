#include "platform/audio/ring_device.h"

#include <algorithm>
#include <chrono>

namespace pf::audio {

namespace {
// Pumps (a millisecond apart on the thread) without a read, after which the output stands.
constexpr int kStillPumps = 20;
}  // namespace

bool RingDevice::open(Mixer& mixer, RingHost& host, int lead_frames, bool threaded) {
    close();
    mixer_ = &mixer;
    host_ = &host;
    lead_ = std::clamp(lead_frames / kQuantum * kQuantum, kQuantum, kMostLead);
    missing_seen_ = read_seen_ = 0;
    still_pumps_ = 0;
    ring_ = std::make_unique<OutputRing>(kCapacity);
    ring_->slot(OutputRing::kLead).store(lead_);
    written_.store(0);
    // The output finds its lead waiting when it begins.
    pump();
    if (!host.start(*ring_)) {
        ring_.reset();
        host_ = nullptr;
        return false;
    }
    stop_.store(false);
    if (threaded) thread_ = std::thread([this] { run(); });
    return true;
}

void RingDevice::close() {
    if (thread_.joinable()) {
        stop_.store(true);
        thread_.join();
    }
    if (host_) host_->stop();
    host_ = nullptr;
    ring_.reset();
}

int RingDevice::pump() {
    OutputRing& r = *ring_;
    const int32_t missing = r.load(OutputRing::kMissing);
    if (missing != missing_seen_) {
        missing_seen_ = missing;
        if (lead_ < kMostLead) {
            lead_ += 2 * kQuantum;
            r.slot(OutputRing::kLead).store(lead_);
        }
    }
    const int32_t read = r.load(OutputRing::kRead);
    if (read != read_seen_) {
        read_seen_ = read;
        still_pumps_ = 0;
    } else if (still_pumps_ < kStillPumps) {
        ++still_pumps_;
    }
    const bool standing = !r.load(OutputRing::kStarted) || still_pumps_ >= kStillPumps;
    const int lead = standing ? kMostLead : lead_;
    int rendered = 0;
    while (r.fill() + kQuantum <= lead) {
        const uint64_t w = written_.load(std::memory_order_relaxed) + kQuantum;
        // Stamped with the count after this render: the frame its published positions reach.
        mixer_->render(r.at(uint32_t(w - kQuantum)), kQuantum, w);
        written_.store(w, std::memory_order_release);
        r.slot(OutputRing::kWrite).store(int32_t(uint32_t(w)), std::memory_order_release);
        rendered += kQuantum;
    }
    return rendered;
}

void RingDevice::run() {
    // A request of the output takes 2.7 ms: polling each millisecond keeps the lead within one
    // render of its mark, and a thread that sleeps costs nothing the page's thread needs.
    while (!stop_.load(std::memory_order_acquire)) {
        if (pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

double RingDevice::latency() const {
    return double(lead_) / kMixRate + (host_ ? host_->output_latency() : 0.0);
}

double RingDevice::audible(const VoiceState& st, double& floor) {
    if (!host_) return floor = std::max(floor, st.seconds);
    const uint64_t w = written();
    // The heard frame as a count of the ring's writer; the voice's last render reached st.ticks.
    const double heard = double(w) - host_->heard_behind(uint32_t(w));
    const double back = std::max(0.0, double(st.ticks) - heard) / kMixRate;
    floor = std::max(floor, st.seconds - back);
    return floor;
}

}  // namespace pf::audio
