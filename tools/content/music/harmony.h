// Chords and scales: the harmony that every part of a song is written against.
#pragma once
#include <string>
#include <vector>

namespace content::music {

struct Chord {
    int root = 0;                // pitch class 0..11 (C = 0)
    std::vector<int> intervals;  // semitones above the root, 0 first
};

// Reads a chord symbol such as "Am", "F#m7", "Cmaj7", "B7", "Ebsus2" or "G".
Chord parse_chord(const std::string& symbol);

struct Scale {
    int tonic = 0;             // pitch class
    std::vector<int> degrees;  // semitones above the tonic, seven of them
    // Pitch of scale step `step` (0 = tonic at `tonic_pitch`, may be negative or above 6).
    int pitch(int tonic_pitch, int step) const;
};

Scale major_scale(int tonic);
Scale minor_scale(int tonic);

// The chord tone nearest to `pitch` (any octave).
int nearest_chord_tone(const Chord& chord, int pitch);
// The chord's tones voiced upward from the tone nearest `around`, `count` notes, close position.
std::vector<int> voice_chord(const Chord& chord, int around, int count);
// Bass pitch of the chord's root in the octave starting at `low`.
int root_in_octave(const Chord& chord, int low);

}  // namespace content::music
