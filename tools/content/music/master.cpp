#include "master.h"

#include <cmath>

#include "limiter.h"

namespace content::music {

namespace {

Stereo gained_and_limited(const Stereo& mix, double gain_db, double ceiling_db) {
    Stereo out = mix;
    const float g = static_cast<float>(db_to_gain(gain_db));
    for (size_t k = 0; k < out.frames(); ++k) {
        out.l[k] *= g;
        out.r[k] *= g;
    }
    limit(out.l.data(), out.r.data(), out.frames(), static_cast<float>(db_to_gain(ceiling_db)));
    return out;
}

}  // namespace

int stream_serial(const std::string& name) { return static_cast<int>(hash_text(name.c_str()) & 0x7fffffff); }

Mastered master(const Stereo& mix, const MasterTarget& target, int serial, const std::string& title,
                const std::string& artist) {
    constexpr double kQuality = 0.45;
    double gain_db = target.lufs - measure(mix, false).lufs;
    // A ceiling below the target leaves room for the codec's overshoot; a retry lowers it by
    // what the decoded file still exceeds.
    double ceiling_db = target.peak_db - 0.8;
    Mastered out;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Stereo done;
        // Limiting lowers the loudness a little; a few passes settle the gain within 0.3 LU.
        for (int pass = 0; pass < 5; ++pass) {
            done = gained_and_limited(mix, gain_db, ceiling_db);
            const double off = target.lufs - measure(done, false).lufs;
            if (std::fabs(off) < 0.3) break;
            gain_db += off;
        }
        out.ogg = encode_ogg(done, kQuality, serial, title, artist);
        out.loudness = measure(decode_ogg(out.ogg), true);
        if (out.loudness.peak_db <= target.peak_db - 0.05) break;
        ceiling_db -= out.loudness.peak_db - target.peak_db + 0.2;
    }
    return out;
}

}  // namespace content::music
