/*
 * Adds delayed and reverberated copies of send signals onto an existing stereo mix, one sample at
 * a time. Both effects are built from DelayLine, and the reverb also smears its input through
 * Allpass stages. The output length sets the run, so a tail is cut where out_l ends. add_delay
 * also adds its echoes into reverb_send, so it has to run before add_reverb reads that buffer if
 * the echoes are to be reverberated.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace content::music {

namespace {

// Read before write within a sample: the slot at pos then holds the value written buf.size()
// writes ago, which gives the full delay.
struct DelayLine {
    std::vector<float> buf;
    size_t pos = 0;
    explicit DelayLine(size_t n) : buf(std::max<size_t>(n, 1), 0.0f) {}
    float read() const { return buf[pos]; }
    void write(float x) {
        buf[pos] = x;
        if (++pos == buf.size()) pos = 0;
    }
};

struct Allpass {
    DelayLine d;
    float g;
    Allpass(size_t n, float gain) : d(n), g(gain) {}
    float tick(float x) {
        const float z = d.read();
        const float y = z - g * x;
        d.write(x + g * y);
        return y;
    }
};

}  // namespace

void add_reverb(const std::vector<float>& send, float rt60, float damp_hz, float gain, std::vector<float>& out_l,
                std::vector<float>& out_r) {
    // Eight mutually prime delays mixed by a Householder matrix; each line is damped and scaled
    // for the decay time, so the tail is dense and fades evenly.
    static const int lengths_ms10[8] = {297, 371, 411, 437, 479, 531, 577, 613};
    const float sr = static_cast<float>(kSampleRate);
    std::vector<DelayLine> lines;
    float fb[8];
    OnePole damp[8];
    for (int i = 0; i < 8; ++i) {
        const size_t n = static_cast<size_t>(lengths_ms10[i] * 0.1f * 0.001f * sr * 1.4f);
        lines.emplace_back(n);
        // One pass through n samples must lose 60 * n / (rt60 * sr) dB, so long lines get a
        // smaller gain and all fade together. For the 1995-sample line and rt60 = 2 s this is
        // about 0.866. rt60 must be above zero.
        fb[i] = std::pow(10.0f, -3.0f * n / (rt60 * sr));
        damp[i].set(damp_hz);
    }
    Allpass diffuse[3] = {{static_cast<size_t>(0.0047f * sr), 0.6f},
                          {static_cast<size_t>(0.0071f * sr), 0.6f},
                          {static_cast<size_t>(0.0113f * sr), 0.55f}};
    DelayLine predelay(static_cast<size_t>(0.018f * sr));
    OnePole input_hp;
    input_hp.set(180.0f);
    const size_t n = out_l.size();
    for (size_t k = 0; k < n; ++k) {
        float x = predelay.read();
        predelay.write(k < send.size() ? send[k] : 0.0f);
        x = input_hp.hp(x);
        for (Allpass& a : diffuse) x = a.tick(x);
        float v[8];
        float sum = 0;
        for (int i = 0; i < 8; ++i) {
            v[i] = damp[i].lp(lines[i].read()) * fb[i];
            sum += v[i];
        }
        // The reflection preserves energy, so only fb and the damping make the tail decay.
        sum *= 0.25f;  // Householder: v - 2/N * sum
        for (int i = 0; i < 8; ++i) lines[i].write(v[i] - sum + x);
        out_l[k] += gain * (v[0] + v[2] + v[4] + v[6]) * 0.5f;
        out_r[k] += gain * (v[1] + v[3] + v[5] + v[7]) * 0.5f;
    }
}

void add_delay(const std::vector<float>& send_l, const std::vector<float>& send_r, float delay_s, float feedback,
               float gain, std::vector<float>& out_l, std::vector<float>& out_r, std::vector<float>& reverb_send) {
    // Whole samples, rounded down: 0.375 s gives 18000.
    const size_t len = static_cast<size_t>(delay_s * kSampleRate);
    DelayLine dl(len), dr(len);
    OnePole lp_l, lp_r, hp_l, hp_r;
    lp_l.set(3500.0f);
    lp_r.set(3500.0f);
    hp_l.set(250.0f);
    hp_r.set(250.0f);
    const size_t n = out_l.size();
    for (size_t k = 0; k < n; ++k) {
        // Only send_l's length is tested, so send_r must be at least as long, and reverb_send as
        // long as out_l.
        const float in = k < send_l.size() ? 0.5f * (send_l[k] + send_r[k]) : 0.0f;
        const float yl = dl.read(), yr = dr.read();
        // The left tap feeds the right line and back: echoes alternate sides.
        dl.write(in + hp_l.hp(lp_l.lp(yr)) * feedback);
        // The input enters the left line only: it sounds left after one delay, right after two at
        // feedback, left after three at feedback squared.
        dr.write(hp_r.hp(lp_r.lp(yl)) * feedback);
        out_l[k] += gain * yl;
        out_r[k] += gain * yr;
        reverb_send[k] += 0.25f * (yl + yr);
    }
}

}  // namespace content::music
