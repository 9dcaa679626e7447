#include "platform/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <vector>

namespace pf::audio {

namespace {

constexpr int kHalf = Resampler::kTaps / 2;
constexpr int kPhases = 256;        // table rows between two source frames; linear in between
constexpr double kBeta = 6.0;       // Kaiser window: about 60 dB of stop-band attenuation
constexpr double kPassShare = 0.92; // the cut-off, as a share of the lower Nyquist rate

double bessel_i0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

}  // namespace

// Row r holds the weights of the window's frames for an output r / kPhases of a frame after
// the centre frame (window index kHalf - 1).
struct Resampler::Kernel {
    std::vector<float> rows;  // (kPhases + 1) × kTaps

    explicit Kernel(int rate) : rows(size_t(kPhases + 1) * kTaps) {
        const double cutoff = 0.5 * kPassShare * std::min(1.0, double(kMixRate) / rate);
        for (int r = 0; r <= kPhases; ++r) {
            float* row = &rows[size_t(r) * kTaps];
            double sum = 0;
            for (int j = 0; j < kTaps; ++j) {
                const double d = j - (kHalf - 1) - double(r) / kPhases;
                const double x = 2 * cutoff * d;
                const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                const double u = d / kHalf;
                const double window = u * u < 1 ? bessel_i0(kBeta * std::sqrt(1 - u * u)) / bessel_i0(kBeta) : 0;
                row[j] = float(sinc * window);
                sum += row[j];
            }
            for (int j = 0; j < kTaps; ++j) row[j] = float(row[j] / sum);  // unit gain at DC
        }
    }

    // One kernel per source rate, shared by every resampler of that rate.
    static std::shared_ptr<const Kernel> for_rate(int rate) {
        static std::mutex mutex;
        static std::map<int, std::shared_ptr<const Kernel>> kernels;
        std::lock_guard lock(mutex);
        auto& k = kernels[rate];
        if (!k) k = std::make_shared<const Kernel>(rate);
        return k;
    }
};

void Resampler::reset(int source_rate) {
    rate_ = source_rate;
    kernel_ = rate_ == kMixRate ? nullptr : Kernel::for_rate(rate_);
    primed_ = 0;
    phase_ = 0;
    head_ = 0;
    for (auto& f : history_) f[0] = f[1] = 0;
}

void Resampler::push(const float* frame) {
    for (int copy : {head_, head_ + kTaps}) history_[copy][0] = frame[0], history_[copy][1] = frame[1];
    head_ = (head_ + 1) % kTaps;
    if (primed_ <= kHalf) ++primed_;
}

void Resampler::emit(float* out) const {
    const float (*window)[2] = &history_[head_];
    if (!kernel_) {
        out[0] = window[kHalf - 1][0];
        out[1] = window[kHalf - 1][1];
        return;
    }
    const int64_t scaled = phase_ * kPhases;
    const int r = int(scaled / kMixRate);
    const float a = float(scaled % kMixRate) / kMixRate;
    const float* lo = &kernel_->rows[size_t(r) * kTaps];
    const float* hi = lo + kTaps;
    float left = 0, right = 0;
    for (int j = 0; j < kTaps; ++j) {
        const float w = lo[j] + a * (hi[j] - lo[j]);
        left += window[j][0] * w;
        right += window[j][1] * w;
    }
    out[0] = left;
    out[1] = right;
}

int Resampler::process(const float* in, int in_frames, int& used, float* out, int max_out) {
    used = 0;
    int made = 0;
    // The centre frame is the source frame at or before the output; the window reaches kHalf
    // frames beyond it, so the first output waits for kHalf + 1 frames.
    while (made < max_out) {
        if (primed_ <= kHalf || phase_ >= kMixRate) {
            if (used == in_frames) break;
            if (primed_ > kHalf) phase_ -= kMixRate;
            push(in + 2 * used++);
            continue;
        }
        emit(out + 2 * made++);
        phase_ += rate_;
    }
    return made;
}

}  // namespace pf::audio
