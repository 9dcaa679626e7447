// Mastering: gain to a loudness target, look-ahead limiting, encoding, and a check of the
// decoded result (the codec can add overshoot the limiter never saw).
#pragma once
#include <string>

#include "encode.h"

namespace content::music {

struct Mastered {
    std::string ogg;
    Loudness loudness;  // of the decoded file
};

struct MasterTarget {
    double lufs = -14;
    double peak_db = -1;  // true-peak limit of the decoded file, dBTP
};

// Ogg stream serial of a file: fixed per name, so re-runs give identical bytes.
int stream_serial(const std::string& name);

Mastered master(const Stereo& mix, const MasterTarget& target, int serial, const std::string& title,
                const std::string& artist);

}  // namespace content::music
