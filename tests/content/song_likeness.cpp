#include "song_likeness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace content_test {

namespace {

constexpr int kGrid = 48;  // positions per bar: sixteenths and triplets of 4/4 and 3/4 alike

// Packs small signed fields into one histogram key.
std::int64_t key(std::initializer_list<int> fields) {
    std::int64_t k = 0;
    for (int f : fields) k = k * 1024 + (f + 512);
    return k;
}

int slot_of(double measure) {
    const double frac = measure - std::floor(measure);
    return static_cast<int>(std::lround(frac * kGrid)) % kGrid;
}

int bar_of(double measure) { return static_cast<int>(std::floor(measure + 0.5 / kGrid)); }

void normalise(Histogram& h) {
    double sum = 0;
    for (const auto& [k, v] : h) sum += v;
    if (sum > 0)
        for (auto& [k, v] : h) v /= sum;
}

int clamp_interval(int semitones) { return std::clamp(semitones, -12, 12); }

// The lead as one line: where two notes start together, the higher is the tune.
std::vector<const SongEvent*> lead_line(const std::vector<SongEvent>& events) {
    std::vector<const SongEvent*> line;
    for (const SongEvent& e : events) {
        if (e.voice != "lead") continue;
        if (!line.empty() && std::abs(line.back()->measure - e.measure) < 0.5 / kGrid) {
            if (e.pitch > line.back()->pitch) line.back() = &e;
            continue;
        }
        line.push_back(&e);
    }
    return line;
}

void lead_aspects(const std::vector<SongEvent>& events, SongFeatures& f) {
    const std::vector<const SongEvent*> line = lead_line(events);
    for (size_t i = 0; i + 2 < line.size(); ++i) {
        const int a = clamp_interval(line[i + 1]->pitch - line[i]->pitch);
        const int b = clamp_interval(line[i + 2]->pitch - line[i + 1]->pitch);
        f.aspects[kLeadIntervals][key({a, b})] += 1;
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const int gap = std::min(2 * kGrid, static_cast<int>(std::lround((line[i + 1]->measure - line[i]->measure) * kGrid)));
        f.aspects[kLeadRhythm][key({slot_of(line[i]->measure), gap})] += 1;
    }
}

// The root of each bar: the bass's pitch class that sounds longest there, else the lowest chord
// or pad note, else the bar before's.
std::map<int, int> bar_roots(const std::vector<SongEvent>& events, int bars) {
    std::vector<std::array<double, 12>> bass(bars);
    std::vector<int> lowest(bars, 1000);
    for (const SongEvent& e : events) {
        const int bar = bar_of(e.measure);
        if (bar < 0 || bar >= bars) continue;
        const int pc = ((e.pitch % 12) + 12) % 12;
        if (e.voice == "bass") bass[bar][pc] += std::max(1.0, e.length_ms);
        if ((e.voice == "chord" || e.voice == "pad") && e.pitch < lowest[bar]) lowest[bar] = e.pitch;
    }
    std::map<int, int> roots;
    int previous = -1;
    for (int bar = 0; bar < bars; ++bar) {
        const auto& w = bass[bar];
        const auto top = std::max_element(w.begin(), w.end());
        int root = previous;
        if (*top > 0) root = static_cast<int>(top - w.begin());
        else if (lowest[bar] < 1000) root = lowest[bar] % 12;
        if (root >= 0) roots[bar] = root;
        previous = root;
    }
    return roots;
}

void harmony_aspects(const std::vector<SongEvent>& events, int bars, SongFeatures& f) {
    // The bass figure: where it plays in the bar and how far from the bar's first bass note.
    std::map<int, int> first_pitch;
    for (const SongEvent& e : events) {
        if (e.voice != "bass") continue;
        const int bar = bar_of(e.measure);
        if (!first_pitch.count(bar)) first_pitch[bar] = e.pitch;
        f.aspects[kBass][key({slot_of(e.measure), std::clamp(e.pitch - first_pitch[bar], -24, 24)})] += 1;
    }
    // Root motion: the moves between successive chords, in pairs, with the bars each chord holds.
    struct Change {
        int move;
        int held;
    };
    std::vector<Change> changes;
    int last_root = -1, held = 0;
    for (const auto& [bar, root] : bar_roots(events, bars)) {
        if (last_root >= 0 && root != last_root) {
            changes.push_back({(root - last_root + 12) % 12, std::min(held, 8)});
            held = 0;
        }
        last_root = root;
        ++held;
    }
    for (size_t i = 0; i + 1 < changes.size(); ++i)
        f.aspects[kRootMotion][key({changes[i].move, changes[i + 1].move, changes[i].held})] += 1;
}

// Hats run through every style in eighths or sixteenths and arpeggios in even notes, so counted
// plainly they would make every two songs alike: each part of the kit and of the comping is its
// own histogram, and the parts weigh the same. Crashes and toms mark sections, not the groove.
void pattern_aspects(const std::vector<SongEvent>& events, SongFeatures& f) {
    std::array<Histogram, 3> kit, comping;
    double last_chord = -1, last_pad = -1;  // chord tones struck together are one onset
    for (const SongEvent& e : events) {
        const int slot = slot_of(e.measure);
        if (e.voice == "kick") kit[0][slot] += 1;
        else if (e.voice == "snare" || e.voice == "clap") kit[1][key({e.voice == "clap", slot})] += 1;
        else if (e.voice == "hat" || e.voice == "openhat") kit[2][key({e.voice == "openhat", slot})] += 1;
        else if (e.voice == "arp") comping[0][slot] += 1;
        else if (e.voice == "chord" && e.measure != last_chord) {
            comping[1][slot] += 1;
            last_chord = e.measure;
        } else if (e.voice == "pad" && e.measure != last_pad) {
            comping[2][slot] += 1;
            last_pad = e.measure;
        }
    }
    const auto merge = [](std::array<Histogram, 3>& parts, Histogram& into) {
        for (int p = 0; p < 3; ++p) {
            normalise(parts[p]);
            for (const auto& [k, v] : parts[p]) into[(static_cast<std::int64_t>(p) << 40) + k] += v;
        }
    };
    merge(kit, f.aspects[kDrums]);
    merge(comping, f.aspects[kComping]);
}

// The form as its four-bar blocks' loudness (onsets per bar against the busiest block), in five
// levels: how much of the song sits at each level, the steps between blocks, and how long each
// level holds.
void form_aspect(const std::vector<SongEvent>& events, int bars, SongFeatures& f) {
    constexpr int kBlock = 4, kLevels = 5;
    const int blocks = (bars + kBlock - 1) / kBlock;
    if (blocks == 0) return;
    std::vector<double> onsets(blocks, 0);
    for (const SongEvent& e : events) {
        const int bar = bar_of(e.measure);
        if (bar >= 0 && bar < bars) onsets[bar / kBlock] += 1;
    }
    const double busiest = *std::max_element(onsets.begin(), onsets.end());
    std::vector<int> level(blocks);
    for (int b = 0; b < blocks; ++b)
        level[b] = busiest > 0 ? std::min(kLevels - 1, static_cast<int>(onsets[b] / busiest * kLevels)) : 0;
    Histogram& h = f.aspects[kForm];
    int run = 0;
    for (int b = 0; b < blocks; ++b) {
        h[key({0, level[b]})] += 1;
        if (b > 0) h[key({1, level[b - 1], level[b]})] += 1;
        ++run;
        if (b + 1 == blocks || level[b + 1] != level[b]) {
            h[key({2, level[b], std::min(run, 8)})] += 1;
            run = 0;
        }
    }
}

}  // namespace

const char* aspect_name(int aspect) {
    static const char* names[kAspects] = {"lead intervals", "lead rhythm", "bass",  "drums",
                                          "root motion",    "comping",     "form"};
    return aspect >= 0 && aspect < kAspects ? names[aspect] : "?";
}

std::vector<SongEvent> read_song_events(const std::string& path) {
    std::vector<SongEvent> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::stringstream cells(line);
        SongEvent e;
        if (cells >> e.ms >> e.measure >> e.voice >> e.pitch >> e.length_ms >> e.velocity) events.push_back(e);
    }
    return events;
}

SongFeatures song_features(std::vector<SongEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const SongEvent& a, const SongEvent& b) { return a.measure < b.measure; });
    SongFeatures f;
    int bars = 0;
    for (const SongEvent& e : events) bars = std::max(bars, bar_of(e.measure) + 1);
    lead_aspects(events, f);
    harmony_aspects(events, bars, f);
    pattern_aspects(events, f);
    form_aspect(events, bars, f);
    for (Histogram& h : f.aspects) normalise(h);
    return f;
}

double aspect_distance(const Histogram& a, const Histogram& b) {
    if (a.empty() && b.empty()) return 0;
    if (a.empty() || b.empty()) return 1;
    double shared = 0;
    for (const auto& [k, v] : a) {
        const auto it = b.find(k);
        if (it != b.end()) shared += std::sqrt(v * it->second);
    }
    return std::clamp(1 - shared, 0.0, 1.0);
}

const std::array<double, kAspects>& aspect_weights() {
    static const std::array<double, kAspects> w = [] {
        std::array<double, kAspects> x{};
        x[kLeadIntervals] = 0.20;
        x[kLeadRhythm] = 0.10;
        x[kBass] = 0.15;
        x[kDrums] = 0.15;
        x[kRootMotion] = 0.15;
        x[kComping] = 0.10;
        x[kForm] = 0.15;
        return x;
    }();
    return w;
}

SongDistance song_distance(const SongFeatures& a, const SongFeatures& b) {
    SongDistance d;
    for (int i = 0; i < kAspects; ++i) {
        d.by_aspect[i] = aspect_distance(a.aspects[i], b.aspects[i]);
        d.total += aspect_weights()[i] * d.by_aspect[i];
    }
    return d;
}

LibraryLikeness library_likeness(const std::vector<std::string>& names, const std::vector<SongFeatures>& features) {
    LibraryLikeness lib;
    lib.names = names;
    const size_t n = features.size();
    lib.distance.assign(n, std::vector<SongDistance>(n));
    lib.nearest.assign(n, -1);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) lib.distance[i][j] = lib.distance[j][i] = song_distance(features[i], features[j]);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            const double d = lib.distance[i][j].total;
            if (lib.nearest[i] < 0 || d < lib.distance[i][lib.nearest[i]].total) lib.nearest[i] = static_cast<int>(j);
            if (i < j && (lib.closest_a < 0 || d < lib.distance[lib.closest_a][lib.closest_b].total)) {
                lib.closest_a = static_cast<int>(i);
                lib.closest_b = static_cast<int>(j);
            }
        }
    return lib;
}

}  // namespace content_test
