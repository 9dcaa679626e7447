#include "spectrogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>
#include <cstdint>

#include "common/png_writer.h"

namespace content::music {

namespace {

using cfloat = std::complex<float>;
constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 FFT of a fixed power-of-two size.
class Fft {
public:
    explicit Fft(int n) : n_(n), rev_(n), twiddle_(n / 2) {
        int bits = 0;
        while ((1 << bits) < n) ++bits;
        for (int i = 0; i < n; ++i) {
            int r = 0;
            for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
            rev_[i] = r;
        }
        for (int k = 0; k < n / 2; ++k) twiddle_[k] = std::polar(1.0f, static_cast<float>(-2 * kPi * k / n));
    }
    void run(std::vector<cfloat>& a) const {
        for (int i = 0; i < n_; ++i)
            if (i < rev_[i]) std::swap(a[i], a[rev_[i]]);
        for (int len = 2; len <= n_; len <<= 1) {
            const int half = len / 2, step = n_ / len;
            for (int i = 0; i < n_; i += len)
                for (int k = 0; k < half; ++k) {
                    const cfloat t = a[i + k + half] * twiddle_[k * step];
                    a[i + k + half] = a[i + k] - t;
                    a[i + k] += t;
                }
        }
    }

private:
    int n_;
    std::vector<int> rev_;
    std::vector<cfloat> twiddle_;
};

// Power spectra of real frames of `n` samples through one complex FFT of n / 2: the even
// samples as the real part, the odd as the imaginary, pulled apart afterwards.
class PowerSpectrum {
public:
    explicit PowerSpectrum(int n) : n_(n), fft_(n / 2), buf_(n / 2), window_(n), split_(n / 2 + 1) {
        for (int i = 0; i < n; ++i) window_[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * kPi * i / n));
        for (int k = 0; k <= n / 2; ++k) split_[k] = std::polar(1.0f, static_cast<float>(-2 * kPi * k / n));
    }
    int bins() const { return n_ / 2 + 1; }
    // Adds the Hann-windowed power of the frame starting at `start` (zeros beyond the signal).
    void add(const std::vector<float>& x, long start, std::vector<double>& power) {
        const int h = n_ / 2;
        const auto at = [&](long i) {
            const long j = start + i;
            return j >= 0 && j < static_cast<long>(x.size()) ? x[j] * window_[i] : 0.0f;
        };
        for (int i = 0; i < h; ++i) buf_[i] = cfloat(at(2 * i), at(2 * i + 1));
        fft_.run(buf_);
        for (int k = 0; k <= h; ++k) {
            const cfloat z = buf_[k % h], zc = std::conj(buf_[(h - k) % h]);
            const cfloat even = 0.5f * (z + zc);
            const cfloat odd = cfloat(0, -0.5f) * (z - zc);
            power[k] += std::norm(even + split_[k] * odd);
        }
    }

private:
    int n_;
    Fft fft_;
    std::vector<cfloat> buf_;
    std::vector<float> window_;
    std::vector<cfloat> split_;
};

struct Rgb {
    float r, g, b;
};

// The game's palette by loudness under the song's top: the dark ground, then violet, magenta,
// cyan and white for louder. A dense mix spends most of its area within 30 dB of the top, so
// the colours crowd there; quieter than kFloorDb is ground.
constexpr double kFloorDb = -66;
Rgb colour_at(double db) {
    static const struct {
        double db;
        Rgb c;
    } stops[] = {{kFloorDb, {0x0a, 0x06, 0x12}}, {-45, {0x34, 0x16, 0x5a}}, {-32, {0xa0, 0x40, 0xff}},
                 {-20, {0xff, 0x40, 0xc0}},      {-9, {0x40, 0xe0, 0xff}},  {0, {0xff, 0xff, 0xff}}};
    if (db <= stops[0].db) return stops[0].c;
    for (size_t i = 1; i < std::size(stops); ++i) {
        if (db > stops[i].db) continue;
        const float f = static_cast<float>((db - stops[i - 1].db) / (stops[i].db - stops[i - 1].db));
        const Rgb& a = stops[i - 1].c;
        const Rgb& b = stops[i].c;
        return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
    }
    return stops[std::size(stops) - 1].c;
}

void blend(std::vector<std::uint8_t>& rgba, int x, int y, Rgb c, float alpha) {
    if (x < 0 || x >= kSpectrogramWidth || y < 0 || y >= kSpectrogramHeight) return;
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kSpectrogramWidth + x) * 4];
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (v[i] - p[i]) * alpha));
}

double row_of_hz(double hz) {
    return kSpectrogramHeight * (1 - std::log(hz / kSpectrogramLowHz) / std::log(kSpectrogramHighHz / kSpectrogramLowHz)) - 0.5;
}

}  // namespace

double spectrogram_row_hz(double row) {
    const double f = 1 - (row + 0.5) / kSpectrogramHeight;
    return kSpectrogramLowHz * std::pow(kSpectrogramHighHz / kSpectrogramLowHz, f);
}

std::string spectrogram_png(const std::vector<float>& mono, int sample_rate, const std::vector<double>& marks_ms) {
    if (mono.empty() || sample_rate <= 0) return {};
    constexpr int W = kSpectrogramWidth, H = kSpectrogramHeight;
    // About 10 Hz a bin, so the bass's octaves still get rows of their own.
    int n = 256;
    while (n < sample_rate / 10) n *= 2;
    PowerSpectrum spectrum(n);
    const double bin_hz = static_cast<double>(sample_rate) / n;

    // Each row takes the mean power of the bins it spans, or reads between two bins where it
    // is narrower than one.
    struct Row {
        int lo, hi;     // bins [lo, hi)
        double at = 0;  // fractional bin when lo == hi
    };
    std::vector<Row> rows(H);
    for (int y = 0; y < H; ++y) {
        const double top = spectrogram_row_hz(y - 0.5) / bin_hz, bottom = spectrogram_row_hz(y + 0.5) / bin_hz;
        Row& r = rows[y];
        r.lo = static_cast<int>(std::ceil(bottom));
        r.hi = std::min(spectrum.bins() - 1, static_cast<int>(std::ceil(top)));
        if (r.hi <= r.lo) {
            r.lo = r.hi = 0;
            r.at = std::min(spectrogram_row_hz(y) / bin_hz, spectrum.bins() - 1.0);
        }
    }

    // A column stands for its stretch of the song: the mean power of frames spread across it,
    // half a frame apart at most, so that no hit between two frames is lost.
    const double hop = static_cast<double>(mono.size()) / W;
    const int frames = std::clamp(static_cast<int>(std::ceil(hop / (n / 2))), 1, 8);
    std::vector<double> level(static_cast<size_t>(W) * H);
    std::vector<double> power(spectrum.bins());
    for (int x = 0; x < W; ++x) {
        std::fill(power.begin(), power.end(), 0.0);
        for (int f = 0; f < frames; ++f) {
            const double centre = (x + (f + 0.5) / frames) * hop;
            spectrum.add(mono, std::lround(centre) - n / 2, power);
        }
        for (int y = 0; y < H; ++y) {
            const Row& r = rows[y];
            double p;
            if (r.hi > r.lo) {
                p = 0;
                for (int k = r.lo; k < r.hi; ++k) p += power[k];
                p /= r.hi - r.lo;
            } else {
                const int k = static_cast<int>(r.at);
                const double f = r.at - k;
                p = power[k] * (1 - f) + power[std::min(k + 1, spectrum.bins() - 1)] * f;
            }
            level[static_cast<size_t>(y) * W + x] = p;
        }
    }

    // Music falls by about 3 dB an octave; lifting the highs by as much gives every octave the
    // same colours to work with. White is the loudest part in a thousand, so one peak does not
    // darken the rest.
    for (int y = 0; y < H; ++y) {
        const double lift = spectrogram_row_hz(y) / 1000;
        for (int x = 0; x < W; ++x) level[static_cast<size_t>(y) * W + x] *= lift;
    }
    std::vector<double> sorted(level);
    const size_t top = sorted.size() - 1 - sorted.size() / 1000;
    std::nth_element(sorted.begin(), sorted.begin() + top, sorted.end());
    const double loudest = sorted[top];
    std::vector<std::uint8_t> rgba(static_cast<size_t>(W) * H * 4, 255);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double p = level[static_cast<size_t>(y) * W + x];
            const double db = loudest > 0 && p > 0 ? 10 * std::log10(p / loudest) : -1e9;
            const Rgb c = colour_at(db);
            std::uint8_t* px = &rgba[(static_cast<size_t>(y) * W + x) * 4];
            px[0] = static_cast<std::uint8_t>(std::lround(c.r));
            px[1] = static_cast<std::uint8_t>(std::lround(c.g));
            px[2] = static_cast<std::uint8_t>(std::lround(c.b));
        }

    const double length_ms = mono.size() * 1000.0 / sample_rate;
    // Section marks: a dashed white line between two dark ones, with tabs at both ends, so that
    // even in a dense mix they do not read as a hit.
    const Rgb white{0xff, 0xff, 0xff}, ground{0x0a, 0x06, 0x12};
    for (double ms : marks_ms) {
        const int x = static_cast<int>(std::lround(ms / length_ms * W));
        for (int y = 0; y < H; ++y) {
            blend(rgba, x - 1, y, ground, 0.6f);
            blend(rgba, x + 1, y, ground, 0.6f);
            if (y % 6 < 4) blend(rgba, x, y, white, 0.8f);
        }
        for (int y = 0; y < 7; ++y)
            for (int dx = -2; dx <= 2; ++dx) {
                blend(rgba, x + dx, y, white, 0.9f);
                blend(rgba, x + dx, H - 1 - y, white, 0.9f);
            }
    }
    // The frequency axis: ticks on a darkened strip along the left edge, and a faint dotted line
    // across at each decade.
    constexpr int kAxis = 14;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < kAxis; ++x) blend(rgba, x, y, ground, 0.75f);
    for (double hz : {50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        const bool decade = hz == 100 || hz == 1000 || hz == 10000;
        const int y = static_cast<int>(std::lround(row_of_hz(hz)));
        for (int x = 0; x < (decade ? kAxis : kAxis / 2); ++x) blend(rgba, x, y, white, 0.9f);
        if (decade)
            for (int x = kAxis; x < W; x += 4) blend(rgba, x, y, white, 0.25f);
    }
    return content::encode_png(W, H, rgba);
}

}  // namespace content::music
