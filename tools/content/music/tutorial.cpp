// The tutorial song. A calm backing in C (drums, bass, pad) runs in plain bars; over it, each
// lesson plays what the player will touch while its caption shows: single lead notes on the
// beat, chord stabs for wide notes, long notes for holds and legato runs for slides.
#include "compose.h"
#include "plan.h"

namespace content::music {

namespace {

struct Lesson {
    const char* name;
    int first_beat;  // the first beat inside the lesson's caption window
    double energy;
};

// One per caption window, in order; each starts on the first beat after its caption appears.
constexpr Lesson kLessons[8] = {{"t1_field", 0, 0.2},  {"t2_tap", 5, 0.35},       {"t3_wide", 10, 0.4},
                                {"t4_practice", 15, 0.55}, {"t5_hold", 38, 0.45}, {"t6_practice", 43, 0.6},
                                {"t7_slide", 57, 0.5},     {"t8_end", 67, 0.3}};

struct LessonWriter {
    Notes& out;
    Chord home = parse_chord("C");
    // The chord of the bar holding `beat`; the downbeat after the last bar is home.
    const Chord& chord_at(double beat) const {
        const size_t bar = static_cast<size_t>(beat) / 4;
        return bar < out.plan.bars.size() ? out.plan.bars[bar].chord : home;
    }
    void lead(double beat, double beats_long, int near, double vel = 0.8) {
        const int bar = static_cast<int>(beat) / 4;
        const int p = nearest_chord_tone(chord_at(beat), near);
        out.add(bar, beat - bar * 4, beats_long, Voice::Lead, p, vel);
    }
    void tap(int beat, int near) { lead(beat, 0.5, near); }
    void wide(int beat) {
        for (int p : voice_chord(chord_at(beat), 64, 3)) out.add(beat / 4, beat % 4, 0.5, Voice::Chord, p, 0.8);
    }
    // Legato scale run (C major) from `from` by `dir` steps, eighths, then a landing note.
    void slide(int beat, int from_step, int dir, int count, double land_beats) {
        const Scale& sc = out.plan.scale;
        for (int i = 0; i <= count; ++i) {
            const double b = beat + i * 0.5;
            const int bar = static_cast<int>(b) / 4;
            const double len = i < count ? 0.5 : land_beats;
            out.add(bar, b - bar * 4, len, Voice::Lead, sc.pitch(72, from_step + dir * i), 0.75 + 0.03 * i);
        }
    }
};

}  // namespace

SongScore compose_tutorial(const SongInfo& info) {
    Plan plan = make_plan(style_named("tutorial"), info.bpm, info.beats_per_measure);
    Notes notes(plan);
    Rng rng(hash_text(info.keyword.c_str()));
    write_drums(notes, rng);
    write_bass(notes, rng);
    const int bars = static_cast<int>(plan.bars.size());
    for (int bar = 0; bar <= bars; ++bar) {
        Chord c = bar < bars ? plan.bars[bar].chord : parse_chord("C");
        for (int p : voice_chord(c, 64, 3)) notes.add(bar, 0, bar < bars ? 3.9 : 3, Voice::Pad, p, 0.5);
    }
    LessonWriter w{notes};
    // Tapping: one clear note on each beat.
    for (int b = 5; b <= 9; ++b) w.tap(b, 72 + (b % 2) * 4);
    // Wide notes: chord stabs on the beat.
    for (int b = 10; b <= 13; ++b) w.wide(b);
    // Practice: a tune of single notes with a stab on every other downbeat; a breath at its end.
    static const int tune[8] = {72, 76, 79, 76, 74, 72, 71, 74};
    for (int b = 15; b <= 34; ++b) {
        if (b % 8 == 0) w.wide(b);
        else w.tap(b, tune[b % 8]);
    }
    // Holding: two long notes.
    w.lead(38, 1.5, 76);
    w.lead(40, 1.5, 79);
    // Practice: taps with holds between them.
    w.tap(43, 72);
    w.tap(44, 76);
    w.lead(45, 1.5, 79);
    w.tap(47, 76);
    w.wide(48);
    w.lead(49, 1.5, 77);
    w.tap(51, 74);
    w.tap(52, 72);
    w.lead(53, 2.5, 76);
    // Slides: an upward run into a held note, then a downward one.
    w.slide(57, 0, 1, 4, 1.0);
    w.slide(61, 5, -1, 4, 1.0);
    // The end: a last phrase and the home chord.
    w.tap(67, 81);
    w.lead(68, 2.0, 79);
    w.lead(72, 3.0, 72);
    for (int p : voice_chord(parse_chord("C"), 64, 3)) notes.add(bars, 0, 2, Voice::Chord, p, 0.7);

    SongScore score;
    score.info = info;
    finish_score(score, plan, std::move(notes.drafts), 1.0);
    score.sections.clear();
    for (const Lesson& l : kLessons) {
        const double m = l.first_beat / 4.0;
        score.sections.push_back({m, measure_to_ms(score, m), l.name, l.energy});
    }
    score.preview_ms = score.sections[1].start_ms;
    return score;
}

}  // namespace content::music
