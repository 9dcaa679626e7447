// Writes small Ogg Vorbis files for the audio tests, so no test depends on shipped content.
#pragma once
#include <functional>
#include <string>

namespace audio_test {

// Channel c of frame i is `sample(i, c)`. Returns false when encoding fails.
bool write_ogg(const std::string& path, int rate, int channels, long frames,
               const std::function<float(long, int)>& sample);

// A sine of `hz` on every channel at half scale.
bool write_sine_ogg(const std::string& path, int rate, int channels, double seconds, double hz);

// A fresh folder for one test's files.
std::string temp_folder(const std::string& name);

}  // namespace audio_test
