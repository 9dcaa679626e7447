#include "song_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "hands.h"

namespace content::charts {

namespace {

// What sets the difficulties apart. Densities are notes per second in a section of full energy;
// a section of energy e gets e^1.5 of it, so intros and bridges breathe and choruses fill up.
struct Profile {
    double nps;             // chosen moments per second at energy 1
    double min_gap_ms;      // least time between two chosen moments
    double grid;            // finest beat step a moment may lie on (0: any)
    double tap_width;       // lanes
    double wide_width;      // lanes of a wide note
    double hold_min_ms;     // shortest sustained sound that becomes a hold
    double hold_share;      // share of such sounds that do
    double slide_speed;     // most lanes per second a slide travels
    double wide_share;      // share of accents that become wide notes
    double jump_share;      // share of accents that become two-hand jumps
    bool taps_in_holds;     // whether the free hand plays while the other holds
};

constexpr Profile kProfiles[4] = {
    {1.3, 430, 1.0, 4, 8, 900, 0.55, 3, 0.5, 0.0, false},
    {2.3, 250, 0.5, 3, 7, 700, 0.45, 4, 0.6, 0.12, true},
    {3.8, 150, 0.25, 3, 6, 550, 0.4, 6, 0.45, 0.25, true},
    {5.4, 95, 0.0, 2, 6, 450, 0.4, 8, 0.35, 0.4, true},
};

// No note before the player has seen the field, none in the music's last moments.
constexpr double kFirstNoteMs = 1500;
constexpr double kTailMs = 300;
constexpr double kSlideNodeMs = 1000;
constexpr double kMiddleBpm = 135;

// Deterministic chance in [0, 1) for decision `n` of one chart.
double chance(uint64_t seed, uint64_t n) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (n + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

uint64_t chart_seed(const std::string& keyword, Difficulty d) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : keyword) h = (h ^ c) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(d) << 56);
}

// Picks the moments to play, section by section: the strongest first, none closer than the
// profile's gap to another, up to the section's share of notes. Returns onset indices in order.
std::vector<int> choose_moments(const SongScore& score, const std::vector<Onset>& onsets, const Profile& p) {
    const double last_ms = score.length_ms - kTailMs;
    // Faster songs are charted denser, slower ones sparser, so that tempo is felt in the hands.
    const double pace = std::clamp(std::pow(score.info.bpm / kMiddleBpm, 0.7), 0.7, 1.35);
    std::set<double> taken;
    std::vector<int> chosen;
    const size_t sections = std::max<size_t>(1, score.sections.size());
    for (size_t s = 0; s < sections; ++s) {
        std::vector<int> candidates;
        for (size_t i = 0; i < onsets.size(); ++i) {
            const Onset& o = onsets[i];
            // Only a struck sound that is heard in the mix is something to tap on; a swell, or a
            // note under a louder one, has no moment to meet.
            if (o.section == static_cast<int>(s) && o.struck && o.heard && on_grid(o, p.grid) && o.ms >= kFirstNoteMs &&
                o.ms <= last_ms)
                candidates.push_back(static_cast<int>(i));
        }
        if (candidates.empty()) continue;
        const double start = score.sections.empty() ? 0 : score.sections[s].start_ms;
        const double end = s + 1 < score.sections.size() ? score.sections[s + 1].start_ms : score.length_ms;
        const double energy = onsets[candidates.front()].energy;
        const auto target =
            static_cast<size_t>(std::lround(p.nps * pace * std::pow(energy, 1.5) * (end - start) / 1000));
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](int a, int b) { return onsets[a].salience > onsets[b].salience; });
        size_t count = 0;
        for (int c : candidates) {
            if (count >= target) break;
            const double ms = onsets[c].ms;
            const auto next = taken.lower_bound(ms);
            if (next != taken.end() && *next - ms < p.min_gap_ms) continue;
            if (next != taken.begin() && ms - *std::prev(next) < p.min_gap_ms) continue;
            taken.insert(ms);
            chosen.push_back(c);
            ++count;
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// A hold or slide under way: its lane span moves linearly from (pos0, width0) to (pos1, width1).
struct Held {
    double start_ms = 0, end_ms = -1;
    double pos0 = 0, width0 = 0, pos1 = 0, width1 = 0;
    Hand hand = Left;
    double left_at(double ms) const { return pos0 + (pos1 - pos0) * (ms - start_ms) / (end_ms - start_ms); }
    double right_at(double ms) const {
        const double f = (ms - start_ms) / (end_ms - start_ms);
        return left_at(ms) + width0 + (width1 - width0) * f;
    }
};

class Charter {
public:
    Charter(const SongScore& score, const std::vector<Onset>& onsets, Difficulty d)
        : score_(score), onsets_(onsets), d_(d), p_(kProfiles[d]), seed_(chart_seed(score.info.keyword, d)),
          hands_(pitch_range(onsets, true), pitch_range(onsets, false)) {}

    NoteList run() {
        const std::vector<int> chosen = choose_moments(score_, onsets_, p_);
        for (size_t k = 0; k < chosen.size(); ++k) {
            const Onset& o = onsets_[chosen[k]];
            const double prev_ms = k > 0 ? onsets_[chosen[k - 1]].ms : -1e9;
            const double next_ms = k + 1 < chosen.size() ? onsets_[chosen[k + 1]].ms : 1e18;
            if (o.ms <= held_.end_ms + 1e-6) {
                if (p_.taps_in_holds) tap_beside_hold(o);
                continue;
            }
            if (o.ms - held_.end_ms < p_.min_gap_ms) continue;  // the holding hand is just lifting
            if (o.sustain_ms >= p_.hold_min_ms && roll() < p_.hold_share && hold(chosen[k])) continue;
            const bool room = std::min(o.ms - std::max(prev_ms, held_.end_ms), next_ms - o.ms) >= 2 * p_.min_gap_ms;
            if (accent(o) && room) {
                const double r = roll();
                if (r < p_.jump_share) {
                    jump(o);
                    continue;
                }
                if (r < p_.jump_share + p_.wide_share) {
                    wide(o);
                    continue;
                }
            }
            notes_.push_back({chart::note_kind::tap, o.measure, o.ms, hands_.place(o.ms, o.pitch, p_.tap_width, -1), p_.tap_width});
        }
        sort_by_time(notes_);
        enforce_touch_limit(notes_, touch_limit(d_));
        ensure_wide();
        return notes_;
    }

private:
    static int pitch_range(const std::vector<Onset>& onsets, bool low) {
        int lo = 127, hi = 0;
        for (const Onset& o : onsets)
            if (o.pitch >= 0) lo = std::min(lo, o.pitch), hi = std::max(hi, o.pitch);
        return low ? lo : hi;
    }

    double roll() { return chance(seed_, decisions_++); }

    // Crashes and the strongest hits carry wide notes and jumps.
    static bool accent(const Onset& o) { return o.crash || o.salience >= 3.2; }

    double beats_between(const Onset& a, const Onset& b) const { return (b.measure - a.measure) * 4 * score_.beat; }

    // The free hand plays beside the held span, one lane clear of it.
    void tap_beside_hold(const Onset& o) {
        const double w = p_.tap_width;
        if (o.ms - held_.start_ms < p_.min_gap_ms) return;
        double keep_left = 0, keep_right = 16;
        if (held_.hand == Left) keep_left = std::ceil(held_.right_at(o.ms)) + 1;
        else keep_right = std::floor(held_.left_at(o.ms)) - 1;
        if (keep_right - keep_left < w) return;
        const Hand free = held_.hand == Left ? Right : Left;
        // Ultra meets an accent under a hold with two fingers of the free hand.
        const bool downbeat_accent = o.crash || (o.beat_pos < 0.02 && o.salience >= 3.2);
        if (d_ == Ultra && downbeat_accent && keep_right - keep_left >= 2 * w + 2 && roll() < p_.jump_share) {
            notes_.push_back({chart::note_kind::tap, o.measure, o.ms, keep_left, w});
            notes_.push_back({chart::note_kind::tap, o.measure, o.ms, keep_right - w, w});
            hands_.occupy(free, o.ms, (keep_left + keep_right) / 2);
            return;
        }
        notes_.push_back({chart::note_kind::tap, o.measure, o.ms, hands_.place(o.ms, o.pitch, w, free, keep_left, keep_right), w});
    }

    // The last onset the sustained sound still covers, far enough on to be worth holding.
    int hold_end(int start) const {
        const Onset& o = onsets_[start];
        const double last_ms = std::min(o.ms + o.sustain_ms + 25, score_.length_ms - kTailMs);
        int end = -1;
        for (size_t i = start + 1; i < onsets_.size() && onsets_[i].ms <= last_ms; ++i)
            if (onsets_[i].ms - o.ms >= 0.8 * p_.hold_min_ms) end = static_cast<int>(i);
        return end;
    }

    bool hold(int start) {
        const int end = hold_end(start);
        if (end < 0) return false;
        const Onset& a = onsets_[start];
        const Onset& b = onsets_[end];
        const double w = p_.tap_width;
        // While the free hand plays, the holding hand keeps to its own half.
        double pos = hands_.place(a.ms, a.pitch, w, -1);
        const Hand hand = hands_.last_hand();
        const double lo = p_.taps_in_holds && hand == Right ? 8 : 0;
        const double hi = p_.taps_in_holds && hand == Left ? 8 - w : 16 - w;
        pos = std::clamp(pos, lo, hi);

        held_ = {a.ms, b.ms, pos, w, pos, w, hand};
        const bool long_enough = beats_between(a, b) >= 2;
        if (long_enough && holds_++ % 2 == 1) {
            const double room_right = hi - pos, room_left = pos - lo;
            const double reach = std::min({6.0, p_.slide_speed * (b.ms - a.ms) / 1000, std::max(room_left, room_right)});
            const double shift = std::floor(reach);
            if (shift >= 2) {
                held_.pos1 = pos + (room_right >= room_left ? shift : -shift);
                if (d_ >= Hard && held_.pos1 + 1 <= hi) held_.width1 = w + 1;  // and opens up
            }
        }
        const bool slide = held_.pos1 != held_.pos0;

        notes_.push_back({chart::note_kind::tap, a.measure, a.ms, pos, w});
        int parent = static_cast<int>(notes_.size()) - 1;
        if (slide) {
            // Nodes on beats along the way, a second or more apart, mark the glide; downbeats show.
            double last_node_ms = a.ms;
            for (int i = start + 1; i < end; ++i) {
                const Onset& o = onsets_[i];
                const bool spaced = o.ms - last_node_ms >= kSlideNodeMs && b.ms - o.ms >= kSlideNodeMs / 2;
                if (!spaced || !on_grid(o, 1)) continue;
                const double f = (o.ms - a.ms) / (b.ms - a.ms);
                const chart::NoteKind kind =
                    std::abs(o.beat_pos) < 0.02 ? chart::note_kind::visible_node : chart::note_kind::hidden_node;
                notes_.push_back({kind, o.measure, o.ms, held_.pos0 + (held_.pos1 - held_.pos0) * f,
                                  held_.width0 + (held_.width1 - held_.width0) * f, parent});
                parent = static_cast<int>(notes_.size()) - 1;
                last_node_ms = o.ms;
            }
        }
        // A slide ends on a visible node; a plain hold shows its end only on an accent.
        const chart::NoteKind end_kind =
            slide || b.salience >= 2.0 ? chart::note_kind::visible_node : chart::note_kind::hidden_node;
        notes_.push_back({end_kind, b.measure, b.ms, held_.pos1, held_.width1, parent});
        hands_.occupy(hand, b.ms, held_.pos1 + held_.width1 / 2);
        return true;
    }

    void jump(const Onset& o) {
        static constexpr double kSpreads[] = {8, 10, 12};
        const double spread = kSpreads[static_cast<int>(roll() * 3)];
        double left = 0, right = 0;
        hands_.place_pair(o.ms, p_.tap_width, spread, left, right);
        notes_.push_back({chart::note_kind::tap, o.measure, o.ms, left, p_.tap_width});
        notes_.push_back({chart::note_kind::tap, o.measure, o.ms, right, p_.tap_width});
    }

    // Every chart shows the whole vocabulary: when no accent had room for a wide note, the
    // first downbeat tap of the first chorus that stands alone (no hold under way) becomes one.
    void ensure_wide() {
        for (const ChartNote& n : notes_)
            if (n.kind == chart::note_kind::wide) return;
        double from_ms = 0;
        for (const Section& sec : score_.sections)
            if (sec.name == "chorus") { from_ms = sec.start_ms; break; }
        const std::vector<int> touches = touches_at_notes(notes_);
        std::vector<bool> is_parent(notes_.size(), false);
        for (const ChartNote& n : notes_)
            if (n.parent >= 0) is_parent[n.parent] = true;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < notes_.size(); ++i) {
                ChartNote& n = notes_[i];
                const double in_bar = n.measure - std::floor(n.measure + 1e-9);
                if (n.kind != chart::note_kind::tap || is_parent[i] || touches[i] != 1 || n.ms < from_ms) continue;
                if (pass == 0 && in_bar > 1e-6) continue;
                n.kind = chart::note_kind::wide;
                n.width = p_.wide_width;
                n.pos = std::clamp(n.pos + 0.5 * (p_.tap_width - n.width), 0.0, 16.0 - n.width);
                return;
            }
    }

    void wide(const Onset& o) {
        notes_.push_back({chart::note_kind::wide, o.measure, o.ms, hands_.place_wide(o.ms, o.pitch, p_.wide_width), p_.wide_width});
    }

    const SongScore& score_;
    const std::vector<Onset>& onsets_;
    Difficulty d_;
    Profile p_;
    uint64_t seed_;
    uint64_t decisions_ = 0;
    Hands hands_;
    Held held_;
    int holds_ = 0;
    NoteList notes_;
};

}  // namespace

int touch_limit(Difficulty difficulty) { return difficulty == Ultra ? 4 : 2; }

void enforce_touch_limit(NoteList& notes, int limit) {
    for (;;) {
        const std::vector<int> touches = touches_at_notes(notes);
        std::vector<bool> is_parent(notes.size(), false);
        for (const ChartNote& n : notes)
            if (n.parent >= 0) is_parent[n.parent] = true;
        int worst = -1;
        for (size_t i = 0; i < notes.size(); ++i) {
            const bool lone = (notes[i].kind == chart::note_kind::tap || notes[i].kind == chart::note_kind::wide) &&
                              !is_parent[i];
            if (touches[i] > limit && lone && (worst < 0 || notes[i].pos > notes[worst].pos)) worst = static_cast<int>(i);
            if (worst >= 0 && notes[i].ms > notes[worst].ms) break;
        }
        if (worst < 0) return;
        std::vector<bool> drop(notes.size(), false);
        drop[worst] = true;
        drop_notes(notes, drop);
    }
}

NoteList song_chart(const SongScore& score, const std::vector<Onset>& onsets, Difficulty difficulty) {
    return Charter(score, onsets, difficulty).run();
}

}  // namespace content::charts
