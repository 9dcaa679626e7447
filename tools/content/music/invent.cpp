// A seeded song's own style: its key, progressions and part choices drawn from its style's
// vocabulary, and a form that fits the row's length and tempo changes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "drum_feels.h"
#include "dsp.h"
#include "family.h"
#include "harmony.h"
#include "roster.h"

namespace content::music {

namespace {

// One section of a form before it is fitted. The name is matched as text further down, by
// labels_of, last_chorus and fit_length, so a new name needs a look at each of them.
struct Slot {
    const char* name;
    int bars;
    double energy;
};

// Forms a listener can follow: an intro, sections that return (a chorus comes back louder each
// time), a contrast in the middle (bridge or break), the loudest chorus last, and an ending.
const std::vector<Slot>& shape_named(const std::string& name) {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. invent_style copies the slots before make_room_for inserts into them, which keeps the
    // table unchanged for the next song.
    static const std::map<std::string, std::vector<Slot>> shapes = {
        {"pop", {{"intro", 8, 0.3}, {"verse", 16, 0.55}, {"chorus", 16, 0.88}, {"verse", 8, 0.6},
                 {"chorus", 16, 0.94}, {"bridge", 8, 0.4}, {"chorus", 16, 1.0}, {"outro", 8, 0.3}}},
        {"pre", {{"intro", 8, 0.3}, {"verse", 8, 0.5}, {"pre", 4, 0.68}, {"chorus", 8, 0.88}, {"verse", 8, 0.58},
                 {"pre", 4, 0.7}, {"chorus", 8, 0.94}, {"bridge", 8, 0.42}, {"chorus", 16, 1.0}, {"outro", 4, 0.3}}},
        {"drop", {{"intro", 8, 0.3}, {"verse", 16, 0.6}, {"build", 4, 0.66}, {"chorus", 16, 0.94}, {"break", 8, 0.3},
                  {"build", 4, 0.68}, {"chorus", 16, 1.0}, {"outro", 8, 0.32}}},
        {"rondo", {{"intro", 4, 0.3}, {"chorus", 8, 0.82}, {"verse", 8, 0.55}, {"chorus", 8, 0.88}, {"bridge", 8, 0.4},
                   {"verse", 8, 0.6}, {"chorus", 16, 1.0}, {"outro", 8, 0.3}}},
        {"suite", {{"intro", 8, 0.28}, {"verse", 8, 0.45}, {"chorus", 8, 0.78}, {"bridge", 8, 0.4}, {"verse", 8, 0.6},
                   {"build", 4, 0.68}, {"chorus", 16, 1.0}, {"outro", 8, 0.3}}},
        {"dance", {{"intro", 4, 0.3}, {"verse", 8, 0.55}, {"chorus", 8, 0.85}, {"verse", 8, 0.6}, {"chorus", 8, 0.9},
                   {"bridge", 8, 0.42}, {"chorus", 8, 0.95}, {"chorus", 8, 1.0}, {"outro", 4, 0.3}}},
    };
    const auto it = shapes.find(name);
    if (it == shapes.end()) {
        std::fprintf(stderr, "content: no form shape named %s\n", name.c_str());
        std::abort();
    }
    return it->second;
}

// Progressions as scale degrees of the major scale: a digit, "b" before it for a flattened one,
// and the chord quality after it ("6m" is vi, "b7" the flat seventh's major chord, "57" is V7).
struct Pools {
    // Each inner list is one progression. Minor ones still count from the major scale, so the
    // third chord of a minor key is written "b3": in A minor, 9 + 4 - 1 = 12 wraps to C.
    std::vector<std::vector<const char*>> major, minor;
};

const Pools& pool(ChordPool p) {
    static const Pools pop = {
        {{"1", "5", "6m", "4"}, {"6m", "4", "1", "5"}, {"1", "6m", "4", "5"}, {"4", "5", "3m", "6m"},
         {"1", "3m", "4", "5"}, {"4", "1", "5", "6m"}, {"1", "4", "6m", "5"}, {"2m", "5", "1", "6m"},
         {"1", "5", "4", "4"}, {"6m", "5", "4", "5"}, {"4", "5", "6m", "6m"}, {"1", "2m", "4", "5"}},
        {{"1m", "b6", "b3", "b7"}, {"1m", "b7", "b6", "b7"}, {"1m", "4m", "b7", "b3"}, {"1m", "b6", "b7", "1m"},
         {"b6", "b7", "1m", "1m"}, {"1m", "4m", "5m", "1m"}, {"1m", "b3", "b7", "4m"}, {"b6", "b3", "b7", "1m"},
         {"1m", "b7", "b6", "5"}, {"4m", "b7", "b3", "b6"}, {"1m", "5m", "b6", "4m"}, {"b6", "5", "1m", "b7"}}};
    static const Pools jazz = {
        {{"2m7", "57", "1maj7", "6m7"}, {"1maj7", "6m7", "2m7", "57"}, {"3m7", "6m7", "2m7", "57"},
         {"4maj7", "3m7", "2m7", "1maj7"}, {"1maj7", "4maj7", "3m7", "67"}, {"2m7", "57", "3m7", "6m7"},
         {"4maj7", "57", "3m7", "6m7"}, {"1maj7", "2m7", "3m7", "4maj7"}},
        {{"1m7", "4m7", "b77", "b3maj7"}, {"2m7", "57", "1m7", "1m7"}, {"1m9", "4m7", "1m9", "57"},
         {"b6maj7", "57", "1m7", "4m7"}, {"1m7", "b7sus4", "b6maj7", "57"}, {"4m7", "b77", "b3maj7", "b6maj7"},
         {"1m7", "b3maj7", "4m7", "5m7"}, {"b6maj7", "b77", "1m9", "1m9"}}};
    static const Pools funk = {
        {{"17", "47", "17", "57"}, {"2m7", "57", "2m7", "57"}, {"1maj7", "47", "3m7", "6m7"},
         {"47", "57", "3m7", "6m7"}, {"17", "b77", "47", "17"}, {"6m7", "2m7", "57", "1maj7"}},
        {{"1m7", "47", "1m7", "47"}, {"1m7", "b77", "b6maj7", "57"}, {"1m9", "1m9", "4m7", "b77"},
         {"4m7", "57", "1m7", "b3maj7"}, {"1m7", "b3maj7", "4m7", "b77"}, {"b6maj7", "b77", "1m7", "4m7"}}};
    static const Pools modal = {
        {{"1add9", "4add9", "6m", "5sus4"}, {"1sus2", "5sus4", "6m", "4add9"}, {"4add9", "1add9", "5sus2", "6m"},
         {"1add9", "3m", "4add9", "4add9"}, {"6m", "4add9", "1sus2", "5sus4"}},
        {{"1m9", "b6add9", "b3add9", "b7sus2"}, {"1m", "b7sus2", "b6add9", "b6add9"}, {"4m", "1m9", "b7sus4", "b3add9"},
         {"1m9", "4m", "b6add9", "b7sus2"}, {"b6add9", "b3add9", "b7sus4", "1m9"}}};
    switch (p) {
        case ChordPool::Jazz: return jazz;
        case ChordPool::Funk: return funk;
        case ChordPool::Modal: return modal;
        case ChordPool::Pop: break;
    }
    return pop;
}

// Turns a degree into a chord symbol in the key of `tonic`, keeping the quality text as it is.
// "6m" with tonic 9 gives 9 + 9 = 18, wrapped to 6, so "F#m". After an optional "b" the degree
// must have a digit from 1 to 7, because the digit indexes `major` unchecked.
std::string chord_symbol(const std::string& degree, int tonic) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    size_t i = 0;
    int shift = 0;
    if (degree[i] == 'b') shift = -1, ++i;
    const int d = degree[i++] - '1';
    // The extra + 12 keeps the index from going negative: "b1" in C sums to -1 and must become 11.
    // Names use sharps only, so "b3" in C reads "D#". With nothing after the digit, substr yields
    // an empty string and the chord is plain major.
    return std::string(names[((tonic + major[d] + shift) % 12 + 12) % 12]) + degree.substr(i);
}

// `label` is a section label as labels_of writes it, or "last". `bpm` is the tempo reached; with
// `glide` the section moves towards it instead of starting at it.
struct TempoChange {
    std::string label;
    double bpm;
    bool glide;
};

// Splits the row's text at spaces: "chorus2:128 last:~140" sets the second chorus to 128 and lets
// the last chorus glide to 140. An empty text gives no changes.
std::vector<TempoChange> parse_changes(const SongInfo& info) {
    std::vector<TempoChange> out;
    size_t at = 0;
    const std::string& s = info.tempo_changes;
    while (at < s.size()) {
        while (at < s.size() && s[at] == ' ') ++at;
        const size_t end = std::min(s.find(' ', at), s.size());
        // Spaces were skipped just before, so an empty token can only mean the end of the text,
        // after trailing spaces.
        if (end == at) break;
        const std::string token = s.substr(at, end - at);
        const size_t colon = token.find(':');
        const bool glide = colon != std::string::npos && colon + 1 < token.size() && token[colon + 1] == '~';
        // A token without a colon counts as 0, and atof also gives 0 for text that is not a
        // number, so the range check below rejects both along with real tempos out of range.
        const double bpm = colon == std::string::npos ? 0 : std::atof(token.c_str() + colon + 1 + (glide ? 1 : 0));
        if (bpm < 20 || bpm > 400) {
            std::fprintf(stderr, "content: %s: tempo change \"%s\" is not section:bpm or section:~bpm\n",
                         info.keyword.c_str(), token.c_str());
            std::abort();
        }
        out.push_back({token.substr(0, colon), bpm, glide});
        at = end;
    }
    return out;
}

// Each section's label: its name, numbered from its second time on ("chorus2"); "last" also
// names the last chorus, whatever its number.
std::vector<std::string> labels_of(const std::vector<Slot>& slots) {
    std::map<std::string, int> seen;
    std::vector<std::string> out;
    for (const Slot& s : slots) {
        const int n = ++seen[s.name];
        out.push_back(n == 1 ? s.name : s.name + std::to_string(n));
    }
    return out;
}

// Walks backwards; the decrement sits in the condition because an unsigned index cannot go below
// zero to end the loop. Without a chorus the final slot stands in, so the list must not be empty.
size_t last_chorus(const std::vector<Slot>& slots) {
    for (size_t i = slots.size(); i-- > 0;)
        if (std::string(slots[i].name) == "chorus") return i;
    return slots.size() - 1;
}

// A change may name a contrast or a build the shape lacks; it is put in before the last chorus.
void make_room_for(std::vector<Slot>& slots, const std::vector<TempoChange>& changes, const SongInfo& info) {
    // Labels are worked out again for each change, since an earlier one may have inserted a
    // section. Only the first "build", "bridge" or "break" can be added: "bridge2" in a form with
    // one bridge aborts.
    for (const TempoChange& c : changes) {
        const std::vector<std::string> labels = labels_of(slots);
        if (c.label == "last" || std::find(labels.begin(), labels.end(), c.label) != labels.end()) continue;
        const size_t at = last_chorus(slots);
        if (c.label == "build") slots.insert(slots.begin() + at, {"build", 4, 0.66});
        else if (c.label == "bridge") slots.insert(slots.begin() + at, {"bridge", 8, 0.42});
        else if (c.label == "break") slots.insert(slots.begin() + at, {"break", 8, 0.3});
        else {
            std::fprintf(stderr, "content: %s: the form has no section %s for its tempo change\n",
                         info.keyword.c_str(), c.label.c_str());
            std::abort();
        }
    }
}

// Adds up the form's length, carrying the tempo from part to part; a part with bpm 0 keeps the
// current one. A glide is timed at the mean of its two ends: 8 bars of 4 beats from 100 to 140
// count as 120, which is 16 s.
double seconds_of(const std::vector<FormPart>& form, double bpm, int beats) {
    double s = 0;
    for (const FormPart& p : form) {
        const double to = p.bpm > 0 ? p.bpm : bpm;
        const double mean = p.glide ? 0.5 * (bpm + to) : to;
        s += p.bars * beats * 60.0 / mean;
        bpm = to;
    }
    return s;
}

// Grows or shrinks the sections four bars at a time until the song lasts about its length.
void fit_length(std::vector<FormPart>& form, const SongInfo& info) {
    const int beats = info.beats_per_measure;
    // The ending is timed at the last tempo set, because later parts inherit it. A 180 s song in 4
    // beats that ends at 120 aims for 180 - 1.5 - 4 = 174.5 s of form.
    double last_bpm = info.bpm;
    for (const FormPart& p : form)
        if (p.bpm > 0) last_bpm = p.bpm;
    // After the last bar the final chord rings two bars, then the tail.
    const double target = info.length_s - 1.5 - 2 * beats * 60.0 / last_bpm;
    // Lists section indexes in the order of `names`, and within one name from the front or the
    // back. The indexes stay valid because the loop below changes bar counts and never adds or
    // removes parts.
    auto sections_named = [&](std::initializer_list<const char*> names, bool from_end) {
        std::vector<size_t> out;
        for (const char* n : names)
            for (size_t k = 0; k < form.size(); ++k) {
                const size_t i = from_end ? form.size() - 1 - k : k;
                if (std::string(form[i].name) == n) out.push_back(i);
            }
        return out;
    };
    // For the "pop" shape the order is 6, 4, 2 (choruses), 3, 1 (verses), 5, 0. "pre" and "build"
    // are in neither list and keep their length; an outro can shrink but not grow.
    const std::vector<size_t> grow = sections_named({"chorus", "verse", "bridge", "break", "intro"}, true);
    const std::vector<size_t> shrink = sections_named({"verse", "bridge", "break", "chorus", "intro", "outro"}, false);
    // Four bars at a time keeps the phrases whole; two when four would overshoot a slow song.
    std::vector<FormPart> best = form;
    double best_miss = 1e9;
    // The round limit ends the search when the length keeps stepping back and forth across the
    // target, or when no section can grow any more.
    for (int round = 0; round < 200; ++round) {
        const double s = seconds_of(form, info.bpm, beats);
        // A step can land further from the target than the one before, so the closest form so far
        // is kept apart from the one being changed.
        if (std::abs(s - target) < best_miss) best_miss = std::abs(s - target), best = form;
        if (best_miss <= 2) break;
        const double bar_s = beats * 60.0 / info.bpm;
        // At 120 in 4 beats, four bars last 8 s, so they are used when the miss is 6 s or more,
        // and two bars below that. The bar is measured at the song's starting tempo, even for
        // sections with another one.
        const int step = 4 * bar_s <= std::abs(target - s) + 2 ? 4 : 2;
        if (s < target) {
            // The round number moves growth on to the next section each time, which spreads the
            // added bars. A gliding section, or one already at 32 bars, uses up its round
            // unchanged.
            FormPart& p = form[grow[round % grow.size()]];
            if (p.bars < 32 && !p.glide) p.bars += step;
        } else {
            bool done = false;
            // Unlike growing, shrinking looks on within the same round until some section can give
            // up the bars. None goes below 4 bars, and gliding sections are left alone.
            for (size_t k = 0; k < shrink.size() && !done; ++k) {
                FormPart& p = form[shrink[(k + round) % shrink.size()]];
                if (p.bars - step >= 4 && !p.glide) p.bars -= step, done = true;
            }
            if (!done) break;
        }
    }
    form = best;
}

}  // namespace

// The order of the random draws is part of each song: adding, removing or moving one changes every
// later choice for the same seed. A section inserted for a tempo change also costs one more jitter
// draw, and so shifts what follows it.
Style invent_style(const SongInfo& info) {
    const Family& fam = family_named(info.style);
    // The seed alone decides the piece's frame (a row renamed keeps its song).
    Rng rng(0x5EEDF00Dull ^ (0x9E3779B97F4A7C15ull * (info.seed + 1)));
    Style st{};
    st.name = fam.name;
    st.minor = rng.chance(fam.minor_share);
    st.tonic = rng.below(12);

    std::vector<Slot> slots = shape_named(fam.shapes[rng.below(static_cast<int>(fam.shapes.size()))]);
    const std::vector<TempoChange> changes = parse_changes(info);
    make_room_for(slots, changes, info);
    // Must come after make_room_for, so that labels[i] and `last` refer to the same sections as
    // slots[i].
    const std::vector<std::string> labels = labels_of(slots);
    const size_t last = last_chorus(slots);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Moves each energy by up to 0.04 either way, so a chorus at 0.88 lands between 0.84 and
        // 0.92 before `calm` scales it and the clamp applies.
        const double jitter = (rng.uniform() - 0.5) * 0.08;
        FormPart part{slots[i].name, slots[i].bars, std::clamp((slots[i].energy + jitter) * fam.calm, 0.2, 1.0), 0};
        // There is no early exit, so when two changes match one section, such as "chorus3" and
        // "last", the later one in the row wins.
        for (const TempoChange& c : changes)
            if (c.label == labels[i] || (c.label == "last" && i == last)) part.bpm = c.bpm, part.glide = c.glide;
        st.form.push_back(part);
    }
    // Runs once the tempos are in place, since they decide how long each section lasts.
    fit_length(st.form, info);

    // Distinct progressions for the verse, the chorus, the contrast and the climb before a chorus.
    const Pools& pools = pool(fam.pool);
    const auto& choices = st.minor ? pools.minor : pools.major;
    std::vector<int> order(choices.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Fisher-Yates shuffle. It draws once less than the pool has progressions, so lengthening a
    // pool also alters the later choices of songs that use it.
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.below(static_cast<int>(i))]);
    // The smallest pool holds five progressions, so the four picks below differ; the modulo would
    // repeat one only if a pool had fewer than four.
    auto progression = [&](int k) {
        std::vector<std::string> out;
        for (const char* d : choices[order[k % order.size()]]) out.push_back(chord_symbol(d, st.tonic));
        return out;
    };
    const std::vector<std::string> verse = progression(0), chorus = progression(1), bridge = progression(2),
                                   pre = progression(3);
    st.harmony = {{"verse", verse}, {"chorus", chorus}, {"bridge", bridge}, {"break", bridge},
                  {"pre", pre},     {"build", pre},     {"outro", verse}};

    const bool fast = info.bpm >= 150;
    // Modal songs hold each chord two bars without a draw. Others do so with a chance of 0.75 when
    // fast, or 0.3 when slower or jazz.
    st.chord_bars = fam.pool == ChordPool::Modal ? 2 : fast && fam.pool != ChordPool::Jazz ? (rng.chance(0.75) ? 2 : 1)
                                                                                          : (rng.chance(0.3) ? 2 : 1);
    st.drums = fam.drums;
    // below(n) gives 0 to n - 1, so these three lists need at least one entry each.
    st.bass = fam.bass[rng.below(static_cast<int>(fam.bass.size()))];
    st.comping = fam.comping[rng.below(static_cast<int>(fam.comping.size()))];
    st.arp = fam.arp[rng.below(static_cast<int>(fam.arp.size()))];
    // The + 1 makes lead_high itself reachable: 60 to 72 offers 13 centres.
    st.lead_center = fam.lead_low + rng.below(fam.lead_high - fam.lead_low + 1);
    st.lead_density = fam.density_low + (fam.density_high - fam.density_low) * rng.uniform();
    st.lead_step = fam.lead_step ? fam.lead_step : (rng.chance(0.5) ? 1 : 2);
    st.swing = fam.swing;
    st.swing_grid = fam.swing_grid;
    st.compound = fam.drums->compound;
    // The groups add up to the beats of the bar, with the odd group of three placed first or last.
    if (info.beats_per_measure == 5) st.groups = rng.chance(0.5) ? std::vector<int>{3, 2} : std::vector<int>{2, 3};
    if (info.beats_per_measure == 7)
        st.groups = rng.chance(0.5) ? std::vector<int>{2, 2, 3} : std::vector<int>{3, 2, 2};
    // 1 to 15, never the plain 0. The bits are read by varied_kick and varied_snare: 5 is 1 + 4,
    // which in a 16-step row pushes a kick onto step 6 and adds ghosts on kick step 3 and snare
    // step 7, where the row rests there.
    st.variant = 1 + rng.below(15);
    return st;
}

}  // namespace content::music
