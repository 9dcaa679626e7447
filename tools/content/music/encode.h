// Ogg Vorbis in memory, and loudness measured with EBU R128.
#pragma once
#include <cstdint>
#include <string>

#include "mixer.h"

namespace content::music {

struct Loudness {
    double lufs = -70;  // integrated
    double peak_db = -70;  // true peak (oversampled, as a player's converter may reconstruct it), dBTP
};

// Integrated loudness, and the true peak when `with_peak`.
Loudness measure(const Stereo& audio, bool with_peak = true);

// VBR Ogg Vorbis at `quality`, with a fixed stream serial so equal input gives equal bytes.
std::string encode_ogg(const Stereo& audio, double quality, int serial, const std::string& title,
                       const std::string& artist);

// Decodes an Ogg Vorbis file held in memory (for measuring what the player will hear).
Stereo decode_ogg(const std::string& bytes);

}  // namespace content::music
