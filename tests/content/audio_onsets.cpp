/*
 * Finds the moments at which sounds begin in a recording and measures how many given times fall
 * near one. Samples pass through overlapping windowed frames to power spectra, then to decibel
 * levels per frequency band, then to a curve of how much the bands rose over a short lag. Peaks of
 * that curve which stand out from their surroundings become onsets. An Ogg Vorbis file is first
 * decoded and averaged to one channel. Onset times come out in ascending order, which the search
 * in share_near depends on.
 */
#include "audio_onsets.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace content_test {

namespace {

using cplx = std::complex<double>;

// In-place radix-2 FFT of a power-of-two length.
class Fft {
public:
    explicit Fft(int n) : n_(n), rev_(n), tw_(n / 2) {
        int bits = 0;
        while ((1 << bits) < n) ++bits;
        // The table gives each index with its bits reversed: for n = 8, index 3 (011) maps to 6
        // (110).
        for (int i = 0; i < n; ++i) {
            int r = 0;
            for (int b = 0; b < bits; ++b)
                if (i & (1 << b)) r |= 1 << (bits - 1 - b);
            rev_[i] = r;
        }
        for (int k = 0; k < n / 2; ++k) tw_[k] = std::polar(1.0, -2 * std::numbers::pi * k / n);
    }

    void run(std::vector<cplx>& a) const {
        // Reversal is its own inverse, so swapping only where i is the smaller index exchanges
        // each pair once; without the test the second swap would undo the first.
        for (int i = 0; i < n_; ++i)
            if (i < rev_[i]) std::swap(a[i], a[rev_[i]]);
        for (int len = 2; len <= n_; len <<= 1) {
            const int step = n_ / len;
            for (int i = 0; i < n_; i += len)
                for (int j = 0; j < len / 2; ++j) {
                    // The table holds the factors of the full length, so a stage of length len
                    // takes every (n / len)-th; j * step stays below n / 2.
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

    void power(const std::vector<double>& frame, std::vector<double>& out) {
        const int m = n_ / 2;
        // Even samples go into the real part and odd ones into the imaginary part, so n real
        // values fit n / 2 complex ones. z_ is overwritten by each call, so one object must not
        // serve two threads at once.
        for (int i = 0; i < m; ++i) z_[i] = cplx(frame[2 * i], frame[2 * i + 1]);
        half_.run(z_);
        out.assign(m + 1, 0);
        for (int k = 0; k <= m; ++k) {
            // The spectrum of a real sequence mirrors into its own conjugate, which lets the even
            // and odd halves be separated again. The modulo wraps bin m to bin 0, as the
            // half-length transform repeats after m bins.
            const cplx a = z_[k % m], b = std::conj(z_[(m - k) % m]);
            const cplx even = (a + b) * 0.5, odd = (a - b) * cplx(0, -0.5);
            // tw_ ends at m - 1; the factor for bin m is exactly -1.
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

std::vector<double> onset_curve(const std::vector<float>& mono, double rate, const OnsetParams& p) {
    const int n = p.window;
    // The hop may be a fraction of a sample, so it stays a double; 5 ms at 44100 Hz is 220.5
    // samples.
    const double hop = p.hop_ms * rate / 1000;
    const auto frames = static_cast<size_t>(double(mono.size()) / hop) + 1;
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
        // Each band runs from first up to but not including last, and the next starts there, so no
        // bin counts twice. With n = 1024 at 48000 Hz a bin is 46.875 Hz wide: 20 to 100 Hz takes
        // bins 1 and 2, 100 to 200 Hz bins 3 and 4. Bin 0, the constant offset, is left out.
        first[b] = std::max(1, int(std::ceil(kBandEdges[b] * n / rate)));
        last[b] = std::min(n / 2, int(std::ceil(kBandEdges[b + 1] * n / rate)));
    }
    const double floor_power = std::pow(10, p.floor_db / 10);
    const int lag = std::max(1, int(std::lround(p.lag_ms / p.hop_ms)));

    RealSpectrum spectrum(n);
    std::vector<double> frame(n), power;
    std::vector<std::vector<double>> level(frames, std::vector<double>(bands));
    for (size_t f = 0; f < frames; ++f) {
        // The frame is centred on its time, so curve index f stands for f * hop_ms. Rounding from
        // f each time keeps fractional hops from adding up to a drift; samples beyond either end
        // read as zero.
        const auto start = static_cast<long>(std::lround(double(f) * hop)) - n / 2;
        for (int i = 0; i < n; ++i) {
            const long s = start + i;
            frame[i] = s >= 0 && s < long(mono.size()) ? mono[size_t(s)] * window[i] : 0.0;
        }
        spectrum.power(frame, power);
        for (size_t b = 0; b < bands; ++b) {
            double e = 0;
            for (int k = first[b]; k < last[b]; ++k) e += power[k];
            // The floor keeps the logarithm finite in silence.
            level[f][b] = 10 * std::log10(std::max(e * scale, floor_power));
        }
    }
    // A band far below the loudest one of the moment is masked: it is held at that depth, so
    // that its flicker in the quiet does not read as a rise.
    std::vector<double> loudest(frames, p.floor_db);
    for (size_t f = 0; f < frames; ++f) loudest[f] = *std::max_element(level[f].begin(), level[f].end());
    std::vector<double> curve(frames, 0);
    // The comparison reaches back lag + 1 frames, so the frames before that keep a curve value of
    // 0.
    for (size_t f = size_t(lag) + 1; f < frames; ++f) {
        // With the loudest band at -10 dB and range_db at 50, a band going from -90 to -65 dB
        // counts as -60 both times and adds no rise.
        const double masked = std::max(loudest[f], loudest[f - lag]) - p.range_db;
        double rise = 0;
        for (size_t b = 0; b < bands; ++b) {
            // Against the most the band had about lag ago, so a wobble is no rise.
            const double before = std::max({level[f - lag - 1][b], level[f - lag][b], level[f - lag + 1][b], masked});
            rise += std::max(0.0, std::max(level[f][b], masked) - before);
        }
        // Falling bands add nothing, so they cannot cancel rising ones: 12 dB in 6 of the 24 bands
        // gives 3.
        curve[f] = rise / double(bands);
    }
    return curve;
}

AudioOnsets find_audio_onsets(const std::vector<float>& mono, double rate, const OnsetParams& p) {
    AudioOnsets out;
    out.readable = !mono.empty() && rate > 0;
    if (!out.readable) return out;
    out.seconds = double(mono.size()) / rate;
    const std::vector<double> curve = onset_curve(mono, rate, p);
    const long count = long(curve.size());
    const long peak = std::max(1L, std::lround(p.peak_ms / p.hop_ms));
    const long context = std::max(1L, std::lround(p.context_ms / p.hop_ms));
    // Running sums for the surroundings' mean.
    std::vector<double> sum(curve.size() + 1, 0);
    // sum[i] holds the total before index i, so the mean over a to b - 1 below needs one
    // subtraction, whatever the context length.
    for (size_t i = 0; i < curve.size(); ++i) sum[i + 1] = sum[i] + curve[i];
    for (long f = 0; f < count; ++f) {
        const double v = curve[size_t(f)];
        if (v < p.least_rise_db) continue;
        bool top = true;
        // Among equal values within reach only the earliest passes, so a flat top yields one
        // onset.
        for (long g = std::max(0L, f - peak); g <= std::min(count - 1, f + peak) && top; ++g)
            top = curve[size_t(g)] < v || (curve[size_t(g)] == v && g >= f);
        if (!top) continue;
        const long a = std::max(0L, f - context), b = std::min(count, f + context + 1);
        const double mean = (sum[size_t(b)] - sum[size_t(a)]) / double(b - a);
        // The mean includes the peak itself and, near either end, covers only the frames that
        // exist.
        if (v < p.above_context * mean) continue;
        out.ms.push_back(double(f) * p.hop_ms + p.shift_ms);
        out.strength.push_back(v);
    }
    return out;
}

bool ogg_mono(const std::string& path, std::vector<float>& mono, double& rate) {
    mono.clear();
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    rate = info ? info->rate : 0;
    const int channels = info ? info->channels : 0;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total is negative when the library cannot tell the length; it serves only to reserve
    // space.
    if (total > 0) mono.reserve(size_t(total));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; both stop the reading, and
        // what was decoded so far is kept.
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) {
            float s = 0;
            for (int c = 0; c < channels; ++c) s += pcm[c][i];
            mono.push_back(s / float(std::max(1, channels)));
        }
    }
    ov_clear(&vf);
    return !mono.empty() && rate > 0;
}

AudioOnsets ogg_onsets(const std::string& path, const OnsetParams& p) {
    std::vector<float> mono;
    double rate = 0;
    if (!ogg_mono(path, mono, rate)) return {};
    return find_audio_onsets(mono, rate, p);
}

double share_near(const std::vector<double>& times, const std::vector<double>& onsets, double tolerance_ms) {
    if (times.empty()) return 0;
    size_t near = 0;
    for (double t : times) {
        // The first onset not before the window decides alone: if it lies past the window's end,
        // so do all later ones. For t = 1000 and a tolerance of 30, onsets 960 and 1020 give 1020,
        // a match. One onset may match several times.
        const auto at = std::lower_bound(onsets.begin(), onsets.end(), t - tolerance_ms);
        near += at != onsets.end() && *at <= t + tolerance_ms;
    }
    return double(near) / double(times.size());
}

}  // namespace content_test
