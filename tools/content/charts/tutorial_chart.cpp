#include "tutorial_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::charts {

namespace {

enum Figure { Tap, Wide, Hold, Slide, kFigures };

// When the caption teaching each figure appears (ms of the song clock), and the word naming its
// lesson section in the score. Nothing is charted before the tap caption, while the first caption
// shows the field and the judgement line.
constexpr double kCaptionStart[kFigures] = {2960, 5790, 22730, 34020};
constexpr const char* kLessonWord[kFigures] = {"tap", "wide", "hold", "slide"};

constexpr double kWidth = 4;
constexpr double kWideWidth = 12;
constexpr double kSlideLanes = 8;
// Lead notes this close (in beats) run together into a slide.
constexpr double kRunBeats = 0.55;
constexpr int kRunNotes = 3;
// A lead note this long (in beats) is held.
constexpr double kHoldBeats = 1.2;

struct Melody {
    double measure, ms, length_ms;
    int pitch;
};

class Tutor {
public:
    explicit Tutor(const SongScore& score) : score_(score), beat_ms_(60000 / score.tempo.front().bpm) {
        int lo = 127, hi = 0;
        for (const NoteEvent& e : score.events) {
            if (e.voice == Voice::Lead) {
                lead_.push_back({e.measure, e.ms, e.length_ms, e.pitch});
                lo = std::min(lo, e.pitch), hi = std::max(hi, e.pitch);
            }
        }
        low_ = lo, high_ = std::max(hi, lo + 1);
        // A figure starts with its caption, or with its lesson section should that come later.
        for (int f = 0; f < kFigures; ++f) {
            start_[f] = kCaptionStart[f];
            for (const Section& sec : score.sections)
                if (sec.name.find(kLessonWord[f]) != std::string::npos) start_[f] = std::max(start_[f], sec.start_ms);
        }
    }

    NoteList run() {
        for (size_t i = 0; i < lead_.size();) {
            const size_t run = run_length(i);
            if (run >= kRunNotes) {
                slide(i, run);
                i += run;
                continue;
            }
            const Melody& m = lead_[i++];
            if (m.length_ms >= kHoldBeats * beat_ms_) hold(m);
            else if (allowed(Tap, m.ms)) add({chart::note_kind::tap, m.measure, m.ms, lane(m.pitch), kWidth});
        }
        chord_stabs();
        sort_by_time(notes_);
        return notes_;
    }

private:
    bool allowed(Figure f, double ms) const { return ms >= start_[f]; }

    double lane(int pitch) const {
        return std::round((pitch - low_) / static_cast<double>(high_ - low_) * (16 - kWidth));
    }

    int add(const ChartNote& n) {
        notes_.push_back(n);
        return static_cast<int>(notes_.size()) - 1;
    }

    // Lead notes from i on that follow each other within kRunBeats, the landing note included.
    size_t run_length(size_t i) const {
        size_t n = 1;
        while (i + n < lead_.size() && lead_[i + n].ms - lead_[i + n - 1].ms <= kRunBeats * beat_ms_) ++n;
        return n;
    }

    // The last event the sound at `from` still covers, at least half of it on; -1 if none.
    int covered_until(const Melody& from) const {
        int end = -1;
        for (size_t i = 0; i < score_.events.size(); ++i) {
            const NoteEvent& e = score_.events[i];
            if (e.ms > from.ms + from.length_ms + 1) break;
            if (e.ms >= from.ms + from.length_ms / 2) end = static_cast<int>(i);
        }
        return end;
    }

    void hold(const Melody& m) {
        const int end = covered_until(m);
        if (!allowed(Hold, m.ms) || end < 0) {
            if (allowed(Tap, m.ms)) add({chart::note_kind::tap, m.measure, m.ms, lane(m.pitch), kWidth});
            return;
        }
        const double pos = lane(m.pitch);
        const int head = add({chart::note_kind::tap, m.measure, m.ms, pos, kWidth});
        const NoteEvent& e = score_.events[end];
        add({chart::note_kind::hidden_node, e.measure, e.ms, pos, kWidth, head});
    }

    // A run glides across the field the way its pitch goes, a node on every note, and holds its
    // landing note where it arrives.
    void slide(size_t first, size_t count) {
        const Melody& a = lead_[first];
        const Melody& land = lead_[first + count - 1];
        if (!allowed(Slide, a.ms)) {
            for (size_t i = first; i < first + count; ++i)
                if (allowed(Tap, lead_[i].ms))
                    add({chart::note_kind::tap, lead_[i].measure, lead_[i].ms, lane(lead_[i].pitch), kWidth});
            return;
        }
        const bool rightward = land.pitch >= a.pitch;
        const double from = rightward ? (16 - kWidth - kSlideLanes) / 2 : (16 - kWidth + kSlideLanes) / 2;
        const double to = rightward ? from + kSlideLanes : from - kSlideLanes;
        int parent = add({chart::note_kind::tap, a.measure, a.ms, from, kWidth});
        for (size_t i = first + 1; i < first + count; ++i) {
            const Melody& m = lead_[i];
            const double f = (m.ms - a.ms) / (land.ms - a.ms);
            const chart::NoteKind node = i + 1 < first + count ? chart::note_kind::hidden_node : chart::note_kind::visible_node;
            parent = add({node, m.measure, m.ms, from + (to - from) * f, kWidth, parent});
        }
        const int end = covered_until(land);
        if (end >= 0 && score_.events[end].ms > land.ms) {
            const NoteEvent& e = score_.events[end];
            add({chart::note_kind::hidden_node, e.measure, e.ms, to, kWidth, parent});
        }
    }

    // Chord stabs without a lead note on them are wide notes across the middle of the field.
    void chord_stabs() {
        for (size_t i = 0; i < score_.events.size(); ++i) {
            const NoteEvent& e = score_.events[i];
            const bool stab = e.voice == Voice::Chord && e.length_ms < beat_ms_;
            const bool first_of_chord = i == 0 || score_.events[i - 1].voice != Voice::Chord ||
                                        score_.events[i - 1].measure != e.measure;
            const bool on_lead = std::any_of(lead_.begin(), lead_.end(), [&](const Melody& m) { return m.measure == e.measure; });
            if (stab && first_of_chord && !on_lead && allowed(Wide, e.ms))
                add({chart::note_kind::wide, e.measure, e.ms, (16 - kWideWidth) / 2, kWideWidth});
        }
    }

    const SongScore& score_;
    double beat_ms_;
    std::vector<Melody> lead_;
    int low_ = 0, high_ = 1;
    double start_[kFigures];
    NoteList notes_;
};

}  // namespace

NoteList tutorial_chart(const SongScore& score) { return Tutor(score).run(); }

}  // namespace content::charts
