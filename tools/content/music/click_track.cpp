// The calibration's click track: a woodblock-like click, bright and short, with its attack on
// the exact sample of its time, so that what the player hears lands where the schedule says.
// The count-in clicks are a fifth higher and a little louder.
#include <algorithm>
#include <cmath>

#include "content.h"
#include "dsp.h"
#include "encode.h"
#include "master.h"
#include "mixer.h"
#include "options/click_track.h"

namespace content::music {

namespace {

void add_click(Stereo& out, size_t at, double pitch_hz, double gain, Rng& rng) {
    OnePole hp;
    hp.set(2500.0f);
    const size_t length = static_cast<size_t>(0.09 * kSampleRate);
    for (size_t k = 0; k < length && at + k < out.frames(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        const double w = 2 * kPi * t;
        const double body = 0.7 * std::sin(w * pitch_hz) * std::exp(-t / 0.018) +
                            0.25 * std::sin(w * pitch_hz * 2.76) * std::exp(-t / 0.008);
        const double tick = hp.hp(rng.noise()) * std::exp(-t / 0.0012);
        const float y = static_cast<float>(gain * (body + 0.6 * tick));
        out.l[at + k] += y;
        out.r[at + k] += y;
    }
}

}  // namespace

bool click_track(const Paths& paths) {
    const size_t frames = static_cast<size_t>(click_track::kLengthMs / 1000 * kSampleRate);
    Stereo out;
    out.l.assign(frames, 0.0f);
    out.r.assign(frames, 0.0f);
    Rng rng(hash_text("click"));
    for (int k = 0; k < click_track::kClicks; ++k) {
        const size_t at = static_cast<size_t>(std::llround(click_track::click_ms(k) / 1000 * kSampleRate));
        const bool count_in = k < click_track::kCountIn;
        add_click(out, at, count_in ? 1980 : 1320, count_in ? 1.0 : 0.8, rng);
    }
    float peak = 0;
    for (float v : out.l) peak = std::max(peak, std::fabs(v));
    const float g = static_cast<float>(db_to_gain(-3.0)) / peak;
    for (size_t k = 0; k < frames; ++k) out.l[k] *= g, out.r[k] *= g;
    const std::string ogg = encode_ogg(out, 0.4, stream_serial("system_sound/click"), "Click", "Corvanne");
    return write_file_if_changed(paths.out + "/" + click_track::kFile, ogg);
}

}  // namespace content::music
