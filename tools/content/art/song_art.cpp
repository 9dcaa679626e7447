#include "song_art.h"

#include <cmath>
#include <map>
#include <string>

#include "look.h"
#include "song_motifs.h"
#include "styles/style_entry.h"

namespace content::art {
namespace {

constexpr int kSize = 300;
constexpr float kPi = 3.14159265f;

unsigned seed_of(const std::string& s) {
    unsigned h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The motifs of the eight pieces written out in music/styles.cpp (seed 0), drawn in the upper part
// of the picture (the title takes the bottom). Left as they first were: players know them.
void written_motif(Canvas& c, const SongInfo& song) {
    Rng rng(seed_of(song.keyword));
    const std::string& st = song.style;
    if (st == "synthwave") {
        // A striped sun over a perspective grid.
        c.light(sdf::subtract(sdf::circle(150, 120, 70), sdf::box(150, 190, 80, 40)), pal::magenta, 0.9f, 0.4f, 12.f);
        for (int i = 0; i < 4; ++i) c.paint(sdf::box(150, 136.f + 14 * i, 80, 2.f + i), hex(0x0a0612));
        for (int i = -6; i <= 6; ++i) laser(c, 150 + 8.f * i, 190, 150 + 60.f * i, 300, pal::cyan, 0.35f, 2);
        for (int k = 0; k < 5; ++k) laser(c, 0, 195.f + k * k * 5.f, 300, 195.f + k * k * 5.f, pal::cyan, 0.35f, 2);
    } else if (st == "dnb") {
        // Prism shards bursting from a point.
        for (int i = 0; i < 9; ++i) {
            const float a = rng.uniform(0, 2 * kPi), r0 = rng.uniform(20, 40), r1 = rng.uniform(100, 150), w = 0.14f;
            const std::vector<float> tri = {150 + r0 * std::cos(a), 120 + r0 * std::sin(a),
                                            150 + r1 * std::cos(a - w), 120 + r1 * std::sin(a - w),
                                            150 + r1 * std::cos(a + w), 120 + r1 * std::sin(a + w)};
            c.light(sdf::polygon(tri), i % 2 ? pal::cyan : pal::violet, 0.6f, 0.25f, 6.f);
        }
        c.light(sdf::circle(150, 120, 6), pal::white, 2.f, 1.f, 10.f);
    } else if (st == "chiptune") {
        // Blocky pixels growing like a garden.
        for (int x = 0; x < 15; ++x) {
            const int hgt = 2 + int(rng.next() % 7);
            for (int y = 0; y < hgt; ++y) {
                const Color col = y == hgt - 1 ? pal::magenta : mix(pal::cyan, pal::violet, float(y) / 8);
                c.paint(sdf::box(10 + 20.f * x, 200 - 20.f * y, 8, 8, 1), col, 0.85f);
            }
        }
    } else if (st == "trance") {
        // Aurora curtains.
        for (int k = 0; k < 5; ++k) {
            const float ph = rng.uniform(0, 6.28f), amp = rng.uniform(10, 30), base = 60.f + 28 * k;
            c.light_field([=](float x, float y) {
                const float yc = base + amp * std::sin(x / 40 + ph);
                const float d = y - yc;
                const float below = d > 0 ? std::exp(-d / 30) : std::exp(-d * d / 6);
                return mix(pal::cyan, pal::violet, float(k) / 4) * (0.22f * below * (y < 240 ? 1.f : 0.f));
            });
        }
    } else if (st == "waltz") {
        // Three glass rings, one for each beat of the bar.
        for (int k = 0; k < 3; ++k) {
            const float a = kPi / 2 + k * 2 * kPi / 3;
            c.light(sdf::ring(150 + 44 * std::cos(a), 120 - 44 * std::sin(a), 52, 1.5f),
                    k == 0 ? pal::cyan : pal::violet, 1.4f, 0.5f, 5.f);
        }
    } else if (st == "ballad") {
        // Lanterns in falling rain.
        for (int i = 0; i < 40; ++i) {
            const float x = rng.uniform(0, 300), y = rng.uniform(0, 230), l = rng.uniform(10, 26);
            laser(c, x, y, x - 3, y + l, pal::cyan, 0.25f, 1.5f);
        }
        for (int k = 0; k < 3; ++k) {
            const float x = 70.f + 80 * k, y = 90.f + 30 * (k % 2);
            c.paint(sdf::box(x, y, 18, 26, 8), hex(0xff9040), 0.9f);
            c.light(sdf::box(x, y, 18, 26, 8), hex(0xff7030), 0.4f, 0.6f, 16.f);
        }
    } else if (st == "breakcore") {
        // Glitched bars shifted off their rows.
        for (int i = 0; i < 16; ++i) {
            const float y = 14.f + 14 * i, x = rng.uniform(-60, 120), w = rng.uniform(60, 220);
            c.paint(sdf::box(x + w / 2, y, w / 2, 4), i % 3 ? pal::magenta : pal::cyan, 0.8f);
        }
        c.light(sdf::segment(30, 30, 270, 210, 1.5f), pal::white, 1.6f, 0.6f, 5.f);
    } else {
        // Tides: waves whose period shifts from left to right.
        for (int k = 0; k < 6; ++k)
            c.light_field([k](float x, float y) {
                const float yc = 60 + 30.f * k + 12 * std::sin(x * (0.02f + 0.01f * k));
                const float d = y - yc;
                return mix(pal::cyan, pal::violet, float(k) / 5) * (0.9f * std::exp(-d * d / 5) * (y < 240 ? 1.f : 0.f));
            });
    }
}

// The colour that leads in the pictures above, by style (-1: not one of the eight). Other songs
// of these styles count the first composition and this colour as taken.
int written_lead(const std::string& style) {
    static const std::map<std::string, int> leads = {{"synthwave", 1}, {"dnb", 0},       {"chiptune", 2},
                                                     {"trance", 2},    {"waltz", 0},     {"ballad", 2},
                                                     {"breakcore", 1}, {"shift", 2}};
    const auto it = leads.find(style);
    return it == leads.end() ? -1 : it->second;
}

bool written_piece(const SongInfo& song) { return song.seed == 0 && written_lead(song.style) >= 0; }

unsigned mix32(unsigned h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Each song's look comes from its seed and keyword. Songs of one style that would come out
// alike move on to a look their style's earlier songs (in catalogue order) leave free: first
// another composition, then another leading colour, then the second element where a composition
// comes round again. Up to three songs of a style differ in composition and colour.
std::vector<MotifLook> looks_of(const std::vector<SongInfo>& listed) {
    constexpr int kLooks = kLayouts * 3 * 2;
    struct Taken {
        int layout[kLayouts] = {};
        int lead[3] = {};
        int alt[kLayouts][2] = {};
        bool look[kLooks] = {};
    };
    auto look_index = [](int layout, int lead, int alt) { return (alt * 3 + lead) * kLayouts + layout; };
    std::map<std::string, Taken> taken;
    auto take = [&](Taken& t, int layout, int lead, int alt) {
        ++t.layout[layout], ++t.lead[lead], ++t.alt[layout][alt];
        t.look[look_index(layout, lead, alt)] = true;
    };
    for (const SongInfo& s : listed)
        if (written_piece(s)) take(taken[s.style], 0, written_lead(s.style), 0);
    std::vector<MotifLook> out(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const SongInfo& s = listed[i];
        if (written_piece(s)) continue;
        const unsigned h = mix32(seed_of(s.keyword) ^ mix32(s.seed + 0x9e3779b9u));
        Taken& t = taken[s.style];
        const int first = int(h % kLooks);
        int best = first, best_cost = 1 << 30;
        for (int k = 0; k < kLooks; ++k) {
            const int look = (first + k) % kLooks, layout = look % kLayouts, lead = look / kLayouts % 3,
                      alt = look / kLayouts / 3;
            const int cost =
                (t.look[look] ? 1000 : 0) + 100 * t.layout[layout] + 10 * t.lead[lead] + t.alt[layout][alt];
            if (cost < best_cost) best = look, best_cost = cost;
        }
        MotifLook& look = out[i];
        look.layout = best % kLayouts;
        look.lead = best / kLayouts % 3;
        look.alt = best / kLayouts / 3 == 1;
        look.flip = (h >> 12) & 1;
        look.seed = mix32(h + 1);
        look.beats = s.beats_per_measure;
        take(t, look.layout, look.lead, look.alt ? 1 : 0);
    }
    return out;
}

}  // namespace

Sprite song_pictures(const std::vector<SongInfo>& listed, Typesetter& type) {
    Sprite s = make_sprite("songimage", std::max<int>(1, int(listed.size())), kSize, kSize, 0, 0);
    const std::vector<MotifLook> looks = looks_of(listed);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Canvas& c = s.frames[i];
        c.paint_vgradient([](float, float) { return -1.f; }, pal::ground1, pal::ground0);
        if (written_piece(listed[i])) written_motif(c, listed[i]);
        else seeded_motif(c, style_entry(listed[i].style).motif, looks[i]);
        c.paint(sdf::box(150, 268, 150, 32), hex(0x05030a), 0.75f);
        TextStyle st = label_style(34, pal::violet);
        st.max_width = 280;
        type.draw(c, listed[i].title, 150, 256, st);
        TextStyle by = label_style(17, pal::cyan, false);
        by.max_width = 280;
        type.draw(c, listed[i].artist, 150, 285, by);
        c.light(sdf::outline(sdf::box(150, 150, 148, 148), 0.8f), pal::violet, 0.9f, 0.3f, 3.f);
    }
    return s;
}

}  // namespace content::art
