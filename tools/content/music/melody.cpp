// The lead: each section name owns a two-bar motif (so a chorus sounds like the chorus each time
// it comes back). An eight-bar phrase plays it as call, answer, call and cadence; the cadence
// ends on a long note, and phrases that lead on end in a legato scale run — a gliding line.
#include <algorithm>
#include <map>

#include "plan.h"

namespace content::music {

namespace {

struct MotifNote {
    int step;     // sixteenths from the start of the two-bar cell
    int contour;  // scale steps above the phrase's anchor
};

struct Motif {
    std::vector<MotifNote> notes;
};

int tier_of(double energy) { return energy < 0.32 ? 0 : energy < 0.75 ? 1 : 2; }

Motif make_motif(Rng& rng, int bar_steps, int grid, double density) {
    Motif m;
    const int cell = 2 * bar_steps;
    int contour = 0;
    for (int s = 0; s < cell - 6; s += grid) {
        double p = s % 4 == 0 ? density + 0.3 : s % 2 == 0 ? density : density * 0.6;
        if (s == 0) p = 1;
        if (!rng.chance(p)) continue;
        m.notes.push_back({s, contour});
        static const int moves[9] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
        contour = std::clamp(contour + moves[rng.below(9)], -3, 6);
    }
    return m;
}

struct LeadNote {
    int bar;
    double beat, beats_long;
    int pitch;
    double velocity;
};

struct Phraser {
    const Plan& plan;
    int tonic_ref;  // tonic pitch near the melody's centre
    int bar_steps;
    std::vector<LeadNote> notes;

    int realise(int bar, int scale_step, bool snap) const {
        int p = plan.scale.pitch(tonic_ref, scale_step);
        if (snap) p = nearest_chord_tone(plan.bars[bar].chord, p);
        const int c = plan.style->lead_center;
        while (p > c + 12) p -= 12;
        while (p < c - 9) p += 12;
        return p;
    }
    void note(int cell_bar, int step, int len_steps, int scale_step, double vel, bool snap) {
        const int bar = cell_bar + step / bar_steps;
        const int in_bar = step % bar_steps;
        const int p = realise(bar, scale_step, snap || in_bar % 4 == 0 || len_steps >= 4);
        notes.push_back({bar, in_bar * 0.25, len_steps * 0.25 - 0.1, p, vel});
    }
    // A legato run of `count` notes from the last note toward `target_step`, ending at `end_step`.
    void run(int cell_bar, int start_step, int end_step, int from_step, int target_step, double vel) {
        const int count = std::max(2, (end_step - start_step) / (plan.style->lead_step == 1 ? 1 : 2));
        const double each = (end_step - start_step) * 0.25 / count;
        const int dir = target_step >= from_step ? 1 : -1;
        for (int i = 0; i < count; ++i) {
            const double beat = start_step * 0.25 + i * each;
            const int bar = cell_bar + static_cast<int>(beat / plan.beats);
            const double in_bar = beat - (bar - cell_bar) * plan.beats;
            const int p = realise(bar, from_step + dir * (i + 1), false);
            notes.push_back({bar, in_bar, each, p, vel * (0.8 + 0.2 * i / count)});
        }
    }
};

// `leads_on`: 0 the cadence rests on its long note; +1 or -1 it glides on, up or down.
void play_cell(Phraser& ph, int bar, const Motif& m, int shift, double vel, int cell_steps, bool cadence,
               int home_step, int leads_on) {
    const int bs = ph.bar_steps;
    std::vector<MotifNote> ns;
    for (const MotifNote& n : m.notes)
        if (!cadence || n.step < bs) ns.push_back({n.step, n.contour + shift});
    for (size_t i = 0; i < ns.size(); ++i) {
        const int next = i + 1 < ns.size() ? ns[i + 1].step : (cadence ? bs : cell_steps);
        const int len = std::min(next - ns[i].step, 8);
        ph.note(bar, ns[i].step, std::max(1, len), ns[i].contour, vel, false);
    }
    if (!cadence) return;
    // The cadence: a long note home, or a shorter one and a run that glides on.
    if (leads_on != 0) {
        ph.note(bar, bs, bs / 2, home_step, vel, true);
        ph.run(bar, bs + bs / 2, 2 * bs, home_step, home_step + 4 * leads_on, vel);
    } else {
        ph.note(bar, bs, bs, home_step, vel, true);
    }
}

void slow_line(Phraser& ph, const PlanSection& sec, double vel) {
    const int bs = ph.bar_steps;
    for (int i = 0; i < sec.bars; ++i) {
        const int bar = sec.first_bar + i;
        const int step = 2 + (i % 4 == 1 ? 2 : i % 4 == 2 ? -1 : 0);
        if (i % 4 == 3 && i + 1 < sec.bars) {
            ph.note(bar, 0, bs / 2, step, vel, true);
            ph.run(bar, bs / 2, bs, step, step + 3, vel);
        } else {
            ph.note(bar, 0, bs, step, vel, true);
        }
    }
}

}  // namespace

void write_melody(Notes& out, Rng& rng) {
    const Plan& plan = out.plan;
    const Style& st = *plan.style;
    const int bar_steps = plan.beats * 4;
    const int tonic_ref = st.lead_center - ((st.lead_center - st.tonic) % 12 + 12) % 12;
    Phraser ph{plan, tonic_ref, bar_steps, {}};
    std::map<std::string, Motif> motifs;
    for (size_t si = 0; si < plan.sections.size(); ++si) {
        const PlanSection& sec = plan.sections[si];
        const int tier = tier_of(sec.energy);
        const bool slow = sec.name == "break" || sec.name == "bridge";
        if (tier == 0 && !slow) continue;
        const double vel = tier == 2 ? 0.9 : 0.78;
        if (slow || sec.bars < 4) {
            slow_line(ph, sec, vel * 0.9);
            continue;
        }
        const double density = st.lead_density + (tier == 2 ? 0.15 : 0.0);
        auto it = motifs.find(sec.name);
        if (it == motifs.end()) it = motifs.emplace(sec.name, make_motif(rng, bar_steps, st.lead_step, density)).first;
        const Motif& motif = it->second;
        const int lift = sec.name == "chorus" ? 2 : 0;
        const PlanSection* next = si + 1 < plan.sections.size() ? &plan.sections[si + 1] : nullptr;
        for (int p = 0; p + 4 <= sec.bars; p += 8) {
            const int bar = sec.first_bar + p;
            const bool full = p + 8 <= sec.bars;
            const bool last_phrase = p + 8 >= sec.bars;
            // Runs climb into a chorus; inside a section they fall back toward the phrase start.
            int leads_on = 0;
            if (!last_phrase) leads_on = -1;
            else if (next && tier_of(next->energy) > 0) leads_on = next->name == "chorus" ? 1 : -1;
            play_cell(ph, bar, motif, lift, vel, 2 * bar_steps, false, lift, 0);
            if (!full) {
                play_cell(ph, bar + 2, motif, lift - 2, vel, 2 * bar_steps, true, lift, leads_on);
                continue;
            }
            play_cell(ph, bar + 2, motif, lift - 2, vel, 2 * bar_steps, false, lift, 0);
            play_cell(ph, bar + 4, motif, lift, vel, 2 * bar_steps, false, lift, 0);
            play_cell(ph, bar + 6, motif, lift + 1, vel, 2 * bar_steps, true, lift, leads_on);
        }
    }
    for (const LeadNote& n : ph.notes) out.add(n.bar, n.beat, n.beats_long, Voice::Lead, n.pitch, n.velocity);
}

}  // namespace content::music
