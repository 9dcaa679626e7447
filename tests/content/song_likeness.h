// How alike two songs are, from their note events alone. Every figure is taken relative to the
// key (intervals, never absolute pitches) and to the bar (positions on a grid of 48 per bar,
// never milliseconds), so a transposed copy or the same score at another tempo reads as the same
// song. Each aspect is a normalised histogram; the distance is a weighted sum of per-aspect
// distances, 0 for the same composition and 1 for nothing in common.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace content_test {

// One line of content-meta/events/<keyword>.tsv.
struct SongEvent {
    double ms = 0;
    double measure = 0;  // bars from the start of the song's tempo map
    std::string voice;   // kick, snare, clap, hat, openhat, crash, tom, bass, chord, lead, arp, pad, fx
    int pitch = 0;
    double length_ms = 0;
    double velocity = 0;
};

// Reads an event list as the generator writes it; an unreadable file gives no events.
std::vector<SongEvent> read_song_events(const std::string& path);

using Histogram = std::map<std::int64_t, double>;  // sums to 1 (or is empty)

enum Aspect {
    kLeadIntervals,  // the lead's successive intervals, in pairs
    kLeadRhythm,     // the lead's onsets: position in the bar and time to the next note
    kBass,           // the bass's onsets: position in the bar and interval to the bar's first note
    kDrums,          // each drum's hits by position in the bar
    kRootMotion,     // the chord roots' successive moves, in pairs, with how long each chord lasts
    kComping,        // chord, pad and arpeggio onsets by position in the bar
    kForm,           // four-bar blocks' loudness levels: each level, each step between and run lengths
    kAspects
};
const char* aspect_name(int aspect);

struct SongFeatures {
    std::array<Histogram, kAspects> aspects;
};

SongFeatures song_features(std::vector<SongEvent> events);  // in any order

// Per-aspect distance in [0, 1]: one minus the cosine of the square roots of the histograms
// (the Bhattacharyya coefficient). An aspect that neither song has counts as alike; one that
// only one song has counts as wholly different.
double aspect_distance(const Histogram& a, const Histogram& b);

struct SongDistance {
    double total = 0;                       // the weighted sum, in [0, 1]
    std::array<double, kAspects> by_aspect{};  // each aspect's own distance
};

const std::array<double, kAspects>& aspect_weights();  // they sum to 1
SongDistance song_distance(const SongFeatures& a, const SongFeatures& b);

// Below this, two songs are one composition told twice. A transposed copy, one at another tempo
// or with a tenth of its notes changed lies near 0.03; a song composed again on its style's form,
// chords, bass and drums with only new motifs near 0.1; songs of different styles from about 0.35.
// The library's songs must all lie above it from one another.
constexpr double kSameCompositionBelow = 0.2;

// Every pair's distance and each song's nearest neighbour over a set of songs.
struct LibraryLikeness {
    std::vector<std::string> names;
    std::vector<std::vector<SongDistance>> distance;  // [i][j]
    std::vector<int> nearest;                         // index of each song's nearest other song
    int closest_a = -1, closest_b = -1;               // the least distant pair
};
LibraryLikeness library_likeness(const std::vector<std::string>& names, const std::vector<SongFeatures>& features);

}  // namespace content_test
