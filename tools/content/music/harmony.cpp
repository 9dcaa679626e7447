/*
 * Turns chord symbols into a root and intervals, and turns chords and scale steps into concrete
 * pitches for melody, chords and bass. Pitches count semitones with C at the multiples of 12, so a
 * pitch class is the pitch modulo 12.
 */
#include "harmony.h"

#include <cstdlib>

namespace content::music {

// The symbol must start with a capital A to G. A flat adds 11 instead of subtracting 1, which
// keeps the root non-negative: "Cb" gives 11.
Chord parse_chord(const std::string& s) {
    static const int letter_pc[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    Chord c;
    size_t i = 0;
    c.root = letter_pc[s[i++] - 'A'];
    if (i < s.size() && s[i] == '#') { c.root += 1; ++i; }
    else if (i < s.size() && s[i] == 'b') { c.root += 11; ++i; }
    c.root %= 12;
    const std::string q = s.substr(i);
    if (q == "") c.intervals = {0, 4, 7};
    else if (q == "m") c.intervals = {0, 3, 7};
    else if (q == "7") c.intervals = {0, 4, 7, 10};
    else if (q == "m7") c.intervals = {0, 3, 7, 10};
    else if (q == "maj7") c.intervals = {0, 4, 7, 11};
    else if (q == "sus2") c.intervals = {0, 2, 7};
    else if (q == "sus4") c.intervals = {0, 5, 7};
    else if (q == "add9") c.intervals = {0, 4, 7, 14};
    else if (q == "m9") c.intervals = {0, 3, 7, 10, 14};
    else std::abort();  // a symbol this table lacks is a typo in a style's progression
    return c;
}

int Scale::pitch(int tonic_pitch, int step) const {
    // Division rounded down, so negative steps work: step -1 gives octave -1 and index 6, the
    // seventh degree below the tonic.
    int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    int idx = step - octave * 7;
    return tonic_pitch + octave * 12 + degrees[idx];
}

Scale major_scale(int tonic) { return {tonic, {0, 2, 4, 5, 7, 9, 11}}; }
Scale minor_scale(int tonic) { return {tonic, {0, 2, 3, 5, 7, 8, 10}}; }

int nearest_chord_tone(const Chord& c, int p) {
    int best = p, best_d = 1000;
    for (int oct = -1; oct <= 11; ++oct)
        for (int iv : c.intervals) {
            const int cand = oct * 12 + c.root + iv;
            const int d = std::abs(cand - p);
            // On a tie the lower pitch wins.
            if (d < best_d || (d == best_d && cand < best)) { best_d = d; best = cand; }
        }
    return best;
}

std::vector<int> voice_chord(const Chord& c, int around, int count) {
    // Tones of the chord in rising order from the lowest one at or above around - 6.
    std::vector<int> tones;
    // C major around 60 with three notes starts at 54 and gives 55, 60, 64. The chord needs at
    // least one interval, or the loop would not end.
    for (int p = around - 6; static_cast<int>(tones.size()) < count; ++p) {
        const int rel = ((p - c.root) % 12 + 12) % 12;
        for (int iv : c.intervals)
            if (iv % 12 == rel) { tones.push_back(p); break; }
    }
    return tones;
}

int root_in_octave(const Chord& c, int low) {
    // The second modulo handles a negative difference: root 0 with low 40 gives 48.
    return low + ((c.root - low) % 12 + 12) % 12;
}

}  // namespace content::music
