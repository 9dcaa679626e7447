// Where a listener hears an attack in a rendered song, found from the decoded audio alone (the
// score is not consulted). Each ear's spectrum is split into the 24 critical bands and their
// levels followed in 4 ms steps; a band's rise is its level now against the most it had 16 ms
// before (so a wobble is no rise), and bands 50 dB under the moment's loudest count as masked.
// A moment is an attack when the bands rise by more than 1.2 dB on average, or when one of the
// loudest bands jumps by 9 dB (a note or a drum standing out in its own band), and the rise is
// the largest within 20 ms and 2.5 times the median of the 300 ms around it. A pad swelling in
// over a quarter of a second raises its bands a fraction of a decibel per step and is none; a
// kick, a pluck or a struck chord is one.
//
// The chart generator listens to each rendered song with it, so that taps go only where an attack
// is heard; the content test checks the shipped charts against the shipped files with it.
#pragma once
#include <string>
#include <vector>

namespace content::listen {

using Channels = std::vector<std::vector<float>>;

struct OnsetParams {
    int window = 1024;         // samples of one analysis frame (Hann)
    double hop_ms = 4;         // step between frames
    double lag_ms = 16;        // a band's rise is its level now against its level this long ago
    double floor_db = -80;     // band levels below this (dB relative to a full-scale sine) count as silence
    double range_db = 50;      // bands this far below the moment's loudest band are masked
    double prominent_db = 12;  // a band this close to the moment's loudest is prominent
    double band_jump_db = 9;   // a prominent band rising this much is an attack by itself
    double peak_ms = 20;       // an onset is the largest rise within this distance on either side
    double context_ms = 150;   // the surroundings an onset must stand out from, on either side
    double above_context = 2.5; // times the surroundings' median rise
    double least_rise_db = 1.2; // least mean rise per band (dB) that is heard as an attack at all
    double shift_ms = -4;      // added to every onset time: the rise peaks a little after the attack
};

struct AudioOnsets {
    bool readable = false;
    double seconds = 0;
    std::vector<double> ms;        // onset times in order
    std::vector<double> strength;  // the detection curve's value at each onset
};

// The detection curve alone: one value per frame (the mean rise per band in dB, or a prominent
// band's jump scaled to the same threshold), frames hop_ms apart, frame k centred at k * hop_ms.
std::vector<double> onset_curve(const Channels& audio, double rate, const OnsetParams& p = {});

// Onsets of a sound at `rate` samples per second (one or more channels of equal length).
AudioOnsets find_audio_onsets(const Channels& audio, double rate, const OnsetParams& p = {});

// Decodes an Ogg Vorbis file and finds its onsets (readable false when it cannot be read).
AudioOnsets ogg_onsets(const std::string& path, const OnsetParams& p = {});

// Decodes an Ogg Vorbis file; false when it cannot be read.
bool ogg_channels(const std::string& path, Channels& audio, double& rate);

// Share of `times` that lie within `tolerance_ms` of an onset in `onsets` (sorted).
double share_near(const std::vector<double>& times, const std::vector<double>& onsets, double tolerance_ms);

}  // namespace content::listen
