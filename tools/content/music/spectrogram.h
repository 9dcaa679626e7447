// A whole song as one picture for review: a log-frequency spectrogram in the game's colours,
// with the section starts marked, so a listener can see the form, the mix and the mastering
// without playing it.
#pragma once
#include <string>
#include <vector>

namespace content::music {

constexpr int kSpectrogramWidth = 1200;
constexpr int kSpectrogramHeight = 400;
constexpr double kSpectrogramLowHz = 30;
constexpr double kSpectrogramHighHz = 16000;

// The frequency at the middle of pixel row `row` (0 is the top, kSpectrogramHighHz).
double spectrogram_row_hz(double row);

// PNG bytes: time left to right over the whole of `mono`, frequency bottom (30 Hz) to top
// (16 kHz) on a log scale, loudness from the dark ground through violet, magenta and cyan to
// white over the top 66 dB of the song, the highs lifted 3 dB an octave as music falls. Thin
// dashed lines stand at `marks_ms`; ticks on the left edge mark 50 Hz to 10 kHz, longer at
// 100 Hz, 1 kHz and 10 kHz, with dotted lines across at those three. Empty when there is no
// sound to draw.
std::string spectrogram_png(const std::vector<float>& mono, int sample_rate, const std::vector<double>& marks_ms);

}  // namespace content::music
