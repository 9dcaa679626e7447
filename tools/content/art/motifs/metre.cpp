// The pictures of the styles of tempo and metre: the shifting tempo and odd metres.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/look.h"
#include "motifs.h"
#include "pen.h"
#include "shapes.h"

namespace content::art::motif {
// Tides whose period drifts, a wave that changes pace at a line, or ripples spreading ever wider;
// ticks along the bottom that come ever closer, as the tempo does.
void shift(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const int n = p.pick(5, 7);
        const bool rising = p.pick(0, 1);
        for (int k = 0; k < n; ++k) {
            std::vector<float> v;
            const float y0 = 40 + 170.f * float(k) / float(n - 1);
            for (float x = 0; x <= 300; x += 3) {
                // Measures from the left or the right edge, so the same formula tightens the waves
                // towards either side.
                const float t = rising ? x : 300 - x;
                // The phase grows with the square of t, so the pace rises steadily: the local
                // period is about 419 at t = 0 and about 72 at t = 300. Adding k shifts each line
                // against the next.
                v.insert(v.end(), {x, y0 + 11 * std::sin(t * (0.015f + 0.00012f * t) + k)});
            }
            trace(c, v, mix(p.a, p.b, 0.6f * float(k) / float(n - 1)), 0.55f, 3.f, 1.f);
        }
    } else if (p.layout == 1) {
        const float split = p.u(120, 180);
        for (int k = 0; k < 4; ++k) {
            const float y = 60 + 40.f * k;
            trace(c, wave(0, split, y, 14, 110, k * 0.8f), p.a, 0.6f, 3.f);
            // wave() counts its phase from its own x0, so this half begins at the line with the
            // same k * 0.8 as the left half has at the edge; the period drops from 110 to 36.
            trace(c, wave(split, 300, y, 14, 36, k * 0.8f), p.b, 0.6f, 3.f);
        }
        laser(c, split, 20, split, 225, pal::white, 0.8f, 4);
        for (int k = 0; k < 3; ++k) {
            const std::vector<float> ch = chevron(split + 26 + 18.f * k, 32, 14, 20, 4, 0);
            glow(c, sdf::polygon(ch), bbox(ch), p.d, 1.f, 0.4f, 4.f);
        }
    } else {
        const float cx = p.u(50, 110), cy = p.u(90, 150);
        float r = 8;
        for (int k = 0; k < 9; ++k) {
            ring(c, cx, cy, r, k % 3 == 2 ? p.b : p.a, 0.9f - 0.06f * k, 1.2f, 4);
            // The step itself grows by 5, giving radii 8, 16, 29, 47, 70 and so on.
            r += 8 + 5.f * k;
        }
        dot(c, cx, cy, 4, pal::white);
    }
    if (p.alt) {
        float x = 12, gap = 30;
        while (x < 290) {
            laser(c, x, 214, x, 228, p.d, 0.8f, 2);
            x += gap;
            // The floor of 5 is what ends the loop: gaps shrinking by a fifth from 30 add up to no
            // more than 150, so without it x would never get past 162.
            gap = std::max(5.f, gap * 0.8f);
        }
    }
}

// An odd metre of 5 or 7: a ring of segments grouped as the bar is (3+2, 2+2+3, ...), a staircase
// of grouped bars, or a star polygon through its beats; a ring of four set against it.
void odd(Pen& p) {
    Canvas& c = p.c;
    // A bar of 5 or 7 beats is kept; for any other value one of the two is drawn.
    const int n = (p.beats == 5 || p.beats == 7) ? p.beats : p.pick(0, 1) ? 7 : 5;
    std::vector<int> groups;
    if (n == 5)
        groups = p.pick(0, 1) ? std::vector<int>{3, 2} : std::vector<int>{2, 3};
    else {
        const int g = p.pick(0, 2);
        groups = g == 0 ? std::vector<int>{2, 2, 3} : g == 1 ? std::vector<int>{3, 2, 2} : std::vector<int>{2, 3, 2};
    }
    const Color gcol[3] = {p.a, p.b, p.d};
    std::vector<int> group_of, pos_in;
    // Flattens the grouping to one entry per beat: {2, 3} gives groups 0, 0, 1, 1, 1 and positions
    // 0, 1, 0, 1, 2. Position 0 marks an accent. The group sizes must add up to n, as the loops
    // below index both lists by beat.
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int k = 0; k < groups[g]; ++k) group_of.push_back(int(g)), pos_in.push_back(k);
    const float rot = p.u(0, 2 * kPi);
    // Four even beats starting from the same angle rot as beat one of the odd ring, so the two
    // agree there and part afterwards.
    auto four = [&](float cx, float cy, float r) {
        ring(c, cx, cy, r, p.d, 0.3f, 0.7f, 3);
        for (int k = 0; k < 4; ++k)
            dot(c, cx + r * std::cos(rot + k * kPi / 2), cy + r * std::sin(rot + k * kPi / 2), 3.5f, p.d);
    };
    if (p.layout == 0) {
        const float cx = 150, cy = 116, r = p.u(70, 84);
        const float gap = 0.24f, group_gap = 0.62f;
        // What remains of the circle after the gaps, shared among the beats. For 3+2 that is three
        // small gaps and two wide ones: (6.28 - 0.72 - 1.24) / 5, about 0.86 radians each.
        const float len = (2 * kPi - gap * float(n - int(groups.size())) - group_gap * float(groups.size())) / float(n);
        float a = rot;
        for (int k = 0; k < n; ++k) {
            arc_light(c, cx, cy, r, a, a + len, gcol[group_of[k]], pos_in[k] == 0 ? 1.4f : 0.9f, 6.f, 5);
            // The test for the last beat comes first, which keeps k + 1 inside the list; it also
            // gives the end of the bar a wide gap, as the sum for len assumes.
            a += len + (k + 1 == n || group_of[k + 1] != group_of[k] ? group_gap : gap);
        }
        dot(c, cx + r * std::cos(rot), cy + r * std::sin(rot), 7, pal::white);
        if (p.alt)
            four(cx, cy, 40);
        else
            for (int k = 0; k < n; ++k) {
                const float b = rot + 2 * kPi * float(k) / float(n);
                dot(c, cx + 34 * std::cos(b), cy + 34 * std::sin(b), k == 0 ? 5.f : 3.f, gcol[group_of[k]], 0.8f);
            }
    } else if (p.layout == 1) {
        // One extra slot is left between groups. For 3+2 the step is 40 and the bars stand at 30,
        // 70, 110, 190 and 230.
        const float step = 240.f / float(n + int(groups.size()) - 1);
        float x = 30;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && pos_in[k] == 0) x += step;
            // Heights are 60 for the accent, then 74 and 108. y is the bar's middle, worked out so
            // that the feet of all bars stand at kBottom - 14.
            const float h = 40 + 34.f * pos_in[k] + (pos_in[k] == 0 ? 20 : 0), y = kBottom - 14 - h / 2;
            const Color col = gcol[group_of[k]];
            fill(c, sdf::box(x, y, 10, h / 2, 6), around(x, y, h / 2 + 10), col, 0.9f);
            glow(c, sdf::box(x, y, 10, h / 2, 6), around(x, y, h / 2 + 10), col, 0.4f, 0.3f, 6.f);
            x += step;
        }
        const float rx = p.u(60, 240);
        for (int k = 0; k < n; ++k) {
            const float b = rot + 2 * kPi * float(k) / float(n);
            dot(c, rx + 22 * std::cos(b), 40 + 22 * std::sin(b), k == 0 ? 4.5f : 3.f, gcol[group_of[k]]);
        }
        if (p.alt) four(rx, 40, 34);
    } else {
        // Seven beats as the star {7/3}; five as a pentagon with spokes to the first beat of
        // each group.
        const float cx = 150, cy = 116, r = 92;
        // Steps of 3 through 7 points visit 0, 3, 6, 2, 5, 1, 4 and come back, so the star is one
        // closed line; a step of 1 gives the pentagon's sides.
        const int skip = n == 5 ? 1 : 3;
        const std::vector<float> v = ngon(cx, cy, r, n, rot);
        for (int k = 0; k < n; ++k) {
            const int j = (k + skip) % n;
            laser(c, v[2 * k], v[2 * k + 1], v[2 * j], v[2 * j + 1], gcol[group_of[k]], 0.6f, 4);
            // All five corners get a spoke, but those to the first beat of a group are three times
            // as strong.
            if (n == 5) laser(c, cx, cy, v[2 * k], v[2 * k + 1], gcol[group_of[k]], pos_in[k] == 0 ? 0.6f : 0.2f, 3);
        }
        // A pass of its own after the lines, so that the beats' dots are drawn on top of them.
        for (int k = 0; k < n; ++k)
            dot(c, v[2 * k], v[2 * k + 1], k == 0 ? 8.f : 5.f, k == 0 ? pal::white : gcol[group_of[k]]);
        if (p.alt) four(cx, cy, 24);
    }
}

}  // namespace content::art::motif
