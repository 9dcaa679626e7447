/*
 * Lays a style's form out into sections, bars with their chords and a tempo map, then turns the
 * drafted notes into timed score events. make_plan comes first, the part writers read its plan
 * through Notes, and finish_score takes the same plan together with the drafts. Positions stay in
 * measures until finish_score, which converts them to milliseconds through the tempo map.
 */
#include "plan.h"

#include <algorithm>
#include <cmath>

namespace content::music {

namespace {

// A section without a progression of its own gets the style's first one, so harmony must not be
// empty. The result refers into the style.
const ProgressionFor& progression_for(const Style& style, const std::string& section) {
    for (const ProgressionFor& p : style.harmony)
        if (section == p.section) return p;
    return style.harmony.front();
}

}  // namespace

// The plan keeps a pointer to the style, so the style must outlive it.
Plan make_plan(const Style& style, double first_bpm, int beats) {
    Plan plan;
    plan.style = &style;
    plan.beats = beats;
    plan.scale = style.minor ? minor_scale(style.tonic) : major_scale(style.tonic);
    double bpm = first_bpm;
    plan.tempo.push_back({0, bpm});
    for (const FormPart& part : style.form) {
        const int first = static_cast<int>(plan.bars.size());
        if (part.bpm > 0 && part.bpm != bpm && part.glide && first > 0) {
            // A gradual change: one entry a beat, the part's last beat already at the new tempo.
            const int steps = part.bars * beats;
            // From 120 to 136 bpm over 2 bars of 4 beats there are 8 steps of 2 bpm: 122 on the
            // part's first beat, 136 on its last.
            for (int k = 0; k < steps; ++k)
                plan.tempo.push_back({first + static_cast<double>(k) / beats, bpm + (part.bpm - bpm) * (k + 1) / steps});
            bpm = part.bpm;
        } else if (part.bpm > 0 && part.bpm != bpm) {
            bpm = part.bpm;
            // At bar 0 the opening entry is overwritten, so measure 0 never holds two tempos.
            if (first == 0) plan.tempo.front().bpm = bpm;
            else plan.tempo.push_back({static_cast<double>(first), bpm});
        }
        // Consecutive parts of one name (the steps of a build) form one section.
        if (plan.sections.empty() || plan.sections.back().name != part.name || part.bpm == 0) {
            // A repeated name joins the section before it only if the part gives a bpm; with bpm 0
            // it opens a new one. A joined section keeps the energy of its first part.
            plan.sections.push_back({part.name, first, 0, part.energy});
        }
        PlanSection& sec = plan.sections.back();
        const int sec_index = static_cast<int>(plan.sections.size()) - 1;
        const ProgressionFor& prog = progression_for(style, part.name);
        for (int i = 0; i < part.bars; ++i) {
            // sec.bars grows only after this loop, so a joined part carries the progression on
            // instead of restarting it. With 2 bars per chord and 4 chords, bar 5 takes slot 2 and
            // bar 8 is back at slot 0.
            const int in_sec = sec.bars + i;
            const size_t slot = static_cast<size_t>(in_sec / style.chord_bars) % prog.chords.size();
            plan.bars.push_back({sec_index, in_sec, parse_chord(prog.chords[slot])});
        }
        sec.bars += part.bars;
    }
    return plan;
}

// Only a beat halfway through a pair of grid steps is delayed. With a grid of 0.5 and swing 0.2,
// beat 1.5 moves to 1.6, while 1.0 and 1.25 stay.
double Notes::swung(double beat) const {
    const Style& st = *plan.style;
    if (st.swing <= 0) return beat;
    const double pair = 2 * st.swing_grid;
    const double f = beat / pair - std::floor(beat / pair);
    return std::abs(f - 0.5) < 1e-9 ? beat + st.swing * st.swing_grid : beat;
}

int Notes::drum_pitch(Voice v) {
    switch (v) {
        case Voice::Kick: return 36;
        case Voice::Snare: return 38;
        case Voice::Clap: return 39;
        case Voice::HatClosed: return 42;
        case Voice::HatOpen: return 46;
        case Voice::Crash: return 49;
        default: return 45;
    }
}

void finish_score(SongScore& score, const Plan& plan, std::vector<Draft> drafts, double tail_s) {
    score.tempo = plan.tempo;
    score.beat = plan.beats / 4.0;
    score.swing = plan.style->swing;
    score.swing_grid = plan.style->swing_grid;
    // Being stable, the sort keeps notes of equal measure and voice in the order they were
    // written.
    std::stable_sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) {
        if (a.measure != b.measure) return a.measure < b.measure;
        return static_cast<int>(a.voice) < static_cast<int>(b.voice);
    });
    score.events.clear();
    score.events.reserve(drafts.size());
    for (const Draft& d : drafts) {
        const double ms = measure_to_ms(score, d.measure);
        // Converting both ends keeps the length right for a note held across a tempo change.
        const double len = d.length > 0 ? measure_to_ms(score, d.measure + d.length) - ms : 0;
        score.events.push_back({d.measure, ms, d.voice, d.pitch, len, d.velocity});
    }
    score.sections.clear();
    for (const PlanSection& s : plan.sections)
        score.sections.push_back({static_cast<double>(s.first_bar), measure_to_ms(score, s.first_bar), s.name,
                                  s.energy});
    score.preview_ms = 0;
    for (const Section& s : score.sections)
        if (s.name == "chorus") { score.preview_ms = s.start_ms; break; }
    const double end_ms = measure_to_ms(score, static_cast<double>(plan.bars.size()));
    // A note may ring past the last bar, so the song ends after the later of the two, plus the
    // tail.
    double last = end_ms;
    for (const NoteEvent& e : score.events) last = std::max(last, e.ms + e.length_ms);
    score.length_ms = std::ceil(last + tail_s * 1000.0);
}

}  // namespace content::music
