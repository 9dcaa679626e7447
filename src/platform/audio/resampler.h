// Converts stereo frames of any source rate to the mixer's 48 kHz with a windowed-sinc filter
// (32 taps, Kaiser window, cut off below the lower of the two Nyquist rates, so neither images
// nor aliases pass). The phase is kept as an exact fraction of 48000, so output frame k always
// lies at source frame start + k × rate / 48000: track positions never drift from the music.
// At 48 kHz the frames pass through unchanged.
#pragma once
#include <cstdint>
#include <memory>

namespace pf::audio {

inline constexpr int kMixRate = 48000;

class Resampler {
public:
    static constexpr int kTaps = 32;

    void reset(int source_rate);
    int source_rate() const { return rate_; }

    // Makes up to `max_out` frames into `out` from the `in_frames` frames at `in`; `used` gets the
    // number of source frames taken. Stops when either side is exhausted. The first output needs
    // the source frames up to half the filter length ahead.
    int process(const float* in, int in_frames, int& used, float* out, int max_out);

    struct Kernel;

private:
    void push(const float* frame);
    void emit(float* out) const;

    int rate_ = kMixRate;
    std::shared_ptr<const Kernel> kernel_;  // null at 48 kHz
    int primed_ = 0;     // source frames taken since the reset, up to what the first output needs
    int64_t phase_ = 0;  // position after the window's centre frame, in 1/48000 of a source frame
    int head_ = 0;       // the oldest frame of the window in `history_`
    // The window twice over, so that it always reads as one run from `head_`.
    float history_[2 * kTaps][2] = {};
};

}  // namespace pf::audio
