/*
 * Finds attacks by turning samples into a curve of loudness rises and keeping its outstanding
 * peaks. ogg_onsets decodes a file with ogg_channels and passes the samples to find_audio_onsets,
 * which gets the curve from onset_curve and picks the peaks. The curve is built in two passes:
 * band levels for every frame through RealSpectrum and Fft, then each frame compared with earlier
 * ones. Nothing is shared between calls, so several songs can be analysed at once. share_near
 * stands apart and compares a list of times with finished onsets.
 */
#include "audio_onsets.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace content::listen {

namespace {

using cplx = std::complex<double>;

// In-place radix-2 FFT of a power-of-two length.
class Fft {
public:
    // Prepares the bit-reversed order and the roots of unity that run reuses. For n = 8, index 3
    // (011) maps to 6 (110).
    explicit Fft(int n) : n_(n), rev_(n), tw_(n / 2) {
        int bits = 0;
        while ((1 << bits) < n) ++bits;
        for (int i = 0; i < n; ++i) {
            int r = 0;
            for (int b = 0; b < bits; ++b)
                if (i & (1 << b)) r |= 1 << (bits - 1 - b);
            rev_[i] = r;
        }
        for (int k = 0; k < n / 2; ++k) tw_[k] = std::polar(1.0, -2 * std::numbers::pi * k / n);
    }

    void run(std::vector<cplx>& a) const {
        for (int i = 0; i < n_; ++i)
            if (i < rev_[i]) std::swap(a[i], a[rev_[i]]);
        for (int len = 2; len <= n_; len <<= 1) {
            // The step lets one table of n-th roots serve every stage: with n = 8 and len = 4 it
            // is 2, so j = 1 takes tw_[2], which is -i.
            const int step = n_ / len;
            for (int i = 0; i < n_; i += len)
                for (int j = 0; j < len / 2; ++j) {
                    const cplx u = a[i + j], v = a[i + j + len / 2] * tw_[j * step];
                    a[i + j] = u + v;
                    a[i + j + len / 2] = u - v;
                }
        }
    }

private:
    int n_;
    std::vector<int> rev_;
    std::vector<cplx> tw_;
};

// Power spectrum (bins 0..n/2) of a real frame, by one complex FFT of half the length.
class RealSpectrum {
public:
    explicit RealSpectrum(int n) : n_(n), half_(n / 2), z_(n / 2), tw_(n / 2) {
        for (int k = 0; k < n / 2; ++k) tw_[k] = std::polar(1.0, -2 * std::numbers::pi * k / n);
    }

    // Overwrites the member z_ as scratch space, so one instance must not be used by two threads
    // at once. `frame` must hold n_ samples.
    void power(const std::vector<double>& frame, std::vector<double>& out) {
        const int m = n_ / 2;
        // Even samples go into the real parts and odd ones into the imaginary parts, which is why
        // half the length is enough.
        for (int i = 0; i < m; ++i) z_[i] = cplx(frame[2 * i], frame[2 * i + 1]);
        half_.run(z_);
        out.assign(m + 1, 0);
        for (int k = 0; k <= m; ++k) {
            // The symmetry of real signals' spectra separates the two halves again. The modulo
            // sends both k = 0 and k = m to bin 0.
            const cplx a = z_[k % m], b = std::conj(z_[(m - k) % m]);
            const cplx even = (a + b) * 0.5, odd = (a - b) * cplx(0, -0.5);
            // tw_ ends at m - 1, so the factor for k = m, which is -1, is written out.
            const cplx x = even + (k < m ? tw_[k] : cplx(-1, 0)) * odd;
            out[k] = std::norm(x);
        }
    }

private:
    int n_;
    Fft half_;
    std::vector<cplx> z_;
    std::vector<cplx> tw_;
};

// Critical band edges (Hz), the ear's own partition of the spectrum.
constexpr double kBandEdges[] = {20,   100,  200,  300,  400,  510,  630,  770,  920,   1080,  1270,  1480, 1720,
                                 2000, 2320, 2700, 3150, 3700, 4400, 5300, 6400, 7700, 9500, 12000, 15500};

}  // namespace

std::vector<double> onset_curve(const Channels& audio, double rate, const OnsetParams& p) {
    const int n = p.window;
    // The hop stays fractional and is rounded per frame, so errors do not add up: at 44100 Hz, 4
    // ms is 176.4 samples and frame 250 is centred on sample 44100, not 44000.
    const double hop = p.hop_ms * rate / 1000;
    const size_t length = audio.empty() ? 0 : audio[0].size();
    const auto frames = static_cast<size_t>(double(length) / hop) + 1;
    std::vector<double> window(n);
    double wsum2 = 0;
    for (int i = 0; i < n; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
        wsum2 += window[i] * window[i];
    }
    // A full-scale sine reads 0 dB in the band it falls in.
    const double scale = 4.0 / (n * wsum2);
    const size_t bands = std::size(kBandEdges) - 1;
    std::vector<int> first(bands), last(bands);
    for (size_t b = 0; b < bands; ++b) {
        // Bands are half-open ranges, so neighbours share no bin, and bin 0 (the constant offset)
        // is left out. At 44100 Hz and 1024 samples, 20 to 100 Hz covers bins 1 and 2. A band
        // beyond half the sample rate is empty and reads as the floor.
        first[b] = std::max(1, int(std::ceil(kBandEdges[b] * n / rate)));
        last[b] = std::min(n / 2, int(std::ceil(kBandEdges[b + 1] * n / rate)));
    }
    const double floor_power = std::pow(10, p.floor_db / 10);
    const int lag = std::max(1, int(std::lround(p.lag_ms / p.hop_ms)));

    RealSpectrum spectrum(n);
    std::vector<double> frame(n), power, channel_power;
    std::vector<std::vector<double>> level(frames, std::vector<double>(bands));
    for (size_t f = 0; f < frames; ++f) {
        // Centring the frame makes the first starts negative (frame 0 begins at -512), so the
        // index is signed and samples outside the sound count as silence.
        const auto start = static_cast<long>(std::lround(double(f) * hop)) - n / 2;
        // Each ear's spectrum, their powers added: unison voices spread across the field
        // shimmer in a mono sum, not to a listener.
        power.assign(size_t(n / 2 + 1), 0.0);
        for (const std::vector<float>& ch : audio) {
            for (int i = 0; i < n; ++i) {
                const long s = start + i;
                frame[i] = s >= 0 && s < long(ch.size()) ? ch[size_t(s)] * window[i] : 0.0;
            }
            spectrum.power(frame, channel_power);
            for (size_t k = 0; k < power.size(); ++k) power[k] += channel_power[k] / double(audio.size());
        }
        for (size_t b = 0; b < bands; ++b) {
            double e = 0;
            for (int k = first[b]; k < last[b]; ++k) e += power[k];
            level[f][b] = 10 * std::log10(std::max(e * scale, floor_power));
        }
    }
    // A band far below the loudest one of the moment is masked: it is held at that depth, so
    // that its flicker in the quiet does not read as a rise.
    std::vector<double> loudest(frames, p.floor_db);
    for (size_t f = 0; f < frames; ++f) loudest[f] = *std::max_element(level[f].begin(), level[f].end());
    std::vector<double> curve(frames, 0);
    // The comparison reaches back lag + 1 frames, so with the default lag of 4 the first five
    // values stay 0.
    for (size_t f = size_t(lag) + 1; f < frames; ++f) {
        const double masked = std::max(loudest[f], loudest[f - lag]) - p.range_db;
        double rise = 0, jump = 0;
        for (size_t b = 0; b < bands; ++b) {
            // Against the most the band had about lag ago, so a wobble is no rise.
            const double before = std::max({level[f - lag - 1][b], level[f - lag][b], level[f - lag + 1][b], masked});
            // Both sides are raised to the masking level: with the loudest band at 0 dB, a band
            // going from -70 to -45 rises by 5 dB, not 25. Falls count as 0.
            const double up = std::max(0.0, std::max(level[f][b], masked) - before);
            rise += up;
            // A note or a drum that stands out in its own band, among the loudest of the moment.
            if (level[f][b] >= loudest[f] - p.prominent_db) jump = std::max(jump, up);
        }
        // The scaling lets one threshold serve both tests: a 9 dB jump becomes 9 * 1.2 / 9 = 1.2,
        // though alone it would lift the mean over 24 bands by just 0.375.
        curve[f] = std::max(rise / double(bands), jump * p.least_rise_db / p.band_jump_db);
    }
    return curve;
}

AudioOnsets find_audio_onsets(const Channels& audio, double rate, const OnsetParams& p) {
    AudioOnsets out;
    out.readable = !audio.empty() && !audio[0].empty() && rate > 0;
    if (!out.readable) return out;
    out.seconds = double(audio[0].size()) / rate;
    const std::vector<double> curve = onset_curve(audio, rate, p);
    const long count = long(curve.size());
    const long peak = std::max(1L, std::lround(p.peak_ms / p.hop_ms));
    const long context = std::max(1L, std::lround(p.context_ms / p.hop_ms));
    std::vector<double> near;
    for (long f = 0; f < count; ++f) {
        const double v = curve[size_t(f)];
        if (v < p.least_rise_db) continue;
        bool top = true;
        // Among equal values within reach the earliest wins, so a flat top gives one onset, not
        // several.
        for (long g = std::max(0L, f - peak); g <= std::min(count - 1, f + peak) && top; ++g)
            top = curve[size_t(g)] < v || (curve[size_t(g)] == v && g >= f);
        if (!top) continue;
        // The surroundings' median: a loud neighbour does not hide a softer hit beside it.
        const long a = std::max(0L, f - context), b = std::min(count, f + context + 1);
        // Copied because nth_element reorders its input, and the curve is still needed in order.
        near.assign(curve.begin() + a, curve.begin() + b);
        std::nth_element(near.begin(), near.begin() + long(near.size() / 2), near.end());
        // With a median of 0.8 the value must reach 2.0; in quiet surroundings the median is near
        // 0 and the least rise alone decides.
        if (v < p.above_context * near[near.size() / 2]) continue;
        out.ms.push_back(double(f) * p.hop_ms + p.shift_ms);
        out.strength.push_back(v);
    }
    return out;
}

bool ogg_channels(const std::string& path, Channels& audio, double& rate) {
    audio.clear();
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    rate = info ? info->rate : 0;
    audio.resize(size_t(info ? std::max(0, info->channels) : 0));
    // The total serves only to reserve memory; the loop below finds the real end.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    for (std::vector<float>& ch : audio)
        if (total > 0) ch.reserve(size_t(total));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        // n counts samples per channel, and the buffers belong to the decoder, so they are copied
        // out before the next read.
        for (size_t c = 0; c < audio.size(); ++c) audio[c].insert(audio[c].end(), pcm[c], pcm[c] + n);
    }
    // Also closes the file, so every path after a successful open must come through here.
    ov_clear(&vf);
    return !audio.empty() && !audio[0].empty() && rate > 0;
}

AudioOnsets ogg_onsets(const std::string& path, const OnsetParams& p) {
    Channels audio;
    double rate = 0;
    if (!ogg_channels(path, audio, rate)) return {};
    return find_audio_onsets(audio, rate, p);
}

double share_near(const std::vector<double>& times, const std::vector<double>& onsets, double tolerance_ms) {
    if (times.empty()) return 0;
    size_t near = 0;
    for (double t : times) {
        // The first onset not before t - tolerance decides alone, as later ones are farther off:
        // for t = 1000, tolerance 30 and onsets 960 and 1025, it finds 1025, which counts.
        const auto at = std::lower_bound(onsets.begin(), onsets.end(), t - tolerance_ms);
        near += at != onsets.end() && *at <= t + tolerance_ms;
    }
    return double(near) / double(times.size());
}

}  // namespace content::listen
