#include "onsets.h"

#include <algorithm>
#include <cmath>

namespace content::charts {

namespace {

// How much each voice draws a player's ear; drums and melody lead, pads and effects follow.
double voice_weight(Voice v) {
    switch (v) {
        case Voice::Kick: return 1.0;
        case Voice::Snare: return 1.0;
        case Voice::Clap: return 0.8;
        case Voice::Crash: return 1.2;
        case Voice::Tom: return 0.7;
        case Voice::HatClosed: return 0.2;
        case Voice::HatOpen: return 0.35;
        case Voice::Bass: return 0.45;
        case Voice::Chord: return 0.4;
        case Voice::Lead: return 0.9;
        case Voice::Arp: return 0.3;
        case Voice::Pad: return 0.25;
        case Voice::Fx: return 0.15;
    }
    return 0;
}

// Melody voices by how well they carry a line the lanes can follow.
int pitch_rank(Voice v) {
    switch (v) {
        case Voice::Lead: return 4;
        case Voice::Arp: return 3;
        case Voice::Bass: return 2;
        case Voice::Chord: return 1;
        default: return 0;
    }
}

bool sustains(Voice v) { return v == Voice::Lead || v == Voice::Chord || v == Voice::Pad; }

// The slowest rise still heard as an attack; beyond it a sound fades in.
constexpr double kStrikeS = 0.05;
// An arpeggio note this loud is heard over the mix; a softer one only colours it.
constexpr double kArpAccent = 0.7;

// Around a moment, this far on either side, the music is sparse when it starts at most
// kSparseEvents other sounds: then even the lightest sounds are heard.
constexpr double kAroundMs = 200;
constexpr int kSparseEvents = 4;
// How far back a note may still be ringing.
constexpr double kLongestRingMs = 8000;

// Whether a sound that starts here can carry a tap: it must strike, and stand out of the mix.
// A closed hat only colours the beat; an arpeggio note played softly is heard only where the
// music is sparse.
bool carries(const NoteEvent& e, const AttackTimes& attack, bool sparse) {
    if (attack[static_cast<size_t>(e.voice)] > kStrikeS || e.voice == Voice::HatClosed) return false;
    return e.voice != Voice::Arp || e.velocity >= kArpAccent || sparse;
}

bool pitched(Voice v) { return v == Voice::Bass || v == Voice::Chord || v == Voice::Lead || v == Voice::Arp; }

// Whether the pitch of event k still rings from an earlier note when k starts: a re-struck
// pitch rises only a little above its own sound.
bool rings_already(const std::vector<NoteEvent>& ev, size_t k) {
    const NoteEvent& e = ev[k];
    if (!pitched(e.voice)) return false;
    for (size_t j = k; j-- > 0 && e.ms - ev[j].ms < kLongestRingMs;) {
        const NoteEvent& p = ev[j];
        if (pitched(p.voice) && p.pitch == e.pitch && p.ms < e.ms - 1 && p.ms + p.length_ms > e.ms) return true;
    }
    return false;
}

// Sounds that start within kAroundMs of the moment [first, last) of the event list, outside it.
int sounds_around(const std::vector<NoteEvent>& ev, size_t first, size_t last) {
    int n = 0;
    for (size_t k = first; k-- > 0 && ev[first].ms - ev[k].ms <= kAroundMs;) ++n;
    for (size_t k = last; k < ev.size() && ev[k].ms - ev[first].ms <= kAroundMs; ++k) ++n;
    return n;
}

// Events closer than this share one moment (the score writes equal positions for a chord).
constexpr double kSameMeasure = 1e-7;

}  // namespace

void mark_heard(std::vector<Onset>& onsets, const std::vector<double>& attacks_ms) {
    for (Onset& o : onsets) {
        const auto at = std::lower_bound(attacks_ms.begin(), attacks_ms.end(), o.ms - kHeardWithinMs);
        o.heard = at != attacks_ms.end() && *at <= o.ms + kHeardWithinMs;
    }
}

bool on_grid(const Onset& o, double step) {
    if (step <= 0) return true;
    const double q = o.beat_pos / step;
    return std::abs(q - std::round(q)) < 0.02;
}

std::vector<Onset> find_onsets(const SongScore& score, const AttackTimes& attack) {
    std::vector<Onset> out;
    const double beats_per_measure = 4 * score.beat;
    size_t section = 0;
    size_t i = 0;
    const auto& ev = score.events;
    while (i < ev.size()) {
        size_t j = i;
        Onset o{ev[i].measure, ev[i].ms, 0, -1, 0, 0, false, 0, 0, false, false};
        int best_rank = 0;
        while (j < ev.size() && ev[j].measure - ev[i].measure < kSameMeasure) ++j;
        const bool sparse = sounds_around(ev, i, j) <= kSparseEvents;
        for (j = i; j < ev.size() && ev[j].measure - ev[i].measure < kSameMeasure; ++j) {
            const NoteEvent& e = ev[j];
            o.salience += voice_weight(e.voice) * (0.5 + e.velocity);
            if (e.voice == Voice::Crash) o.crash = true;
            if (carries(e, attack, sparse) && !rings_already(ev, j)) o.struck = true;
            if (sustains(e.voice)) o.sustain_ms = std::max(o.sustain_ms, e.length_ms);
            const int rank = pitch_rank(e.voice);
            if (rank > best_rank) {
                best_rank = rank;
                o.pitch = e.pitch;
            }
        }
        const double in_measure = o.measure - std::floor(o.measure + 1e-9);
        o.beat_pos = in_measure * beats_per_measure;
        // A swung off-beat counts where it stands in the straight grid the player feels.
        if (score.swing > 0) {
            const double pair = 2 * score.swing_grid;
            const double f = o.beat_pos / pair - std::floor(o.beat_pos / pair);
            if (std::abs(f - (0.5 + score.swing / 2)) < 1e-6) o.beat_pos -= score.swing * score.swing_grid;
        }
        if (std::abs(o.beat_pos - std::round(o.beat_pos)) < 0.02) {
            o.salience += std::round(o.beat_pos) == 0 || std::round(o.beat_pos) == beats_per_measure ? 1.0 : 0.6;
        } else if (on_grid(o, 0.5)) {
            o.salience += 0.2;
        }
        while (section + 1 < score.sections.size() && score.sections[section + 1].start_ms <= o.ms + 1e-6)
            ++section;
        o.section = static_cast<int>(section);
        o.energy = score.sections.empty() ? 0.7 : score.sections[section].energy;
        out.push_back(o);
        i = j;
    }
    return out;
}

}  // namespace content::charts
