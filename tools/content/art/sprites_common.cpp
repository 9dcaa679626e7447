// Images every screen shares: the one-pixel fades, the screen pass, the stretched line images,
// the light segments with their creators, and the drifting spark.
#include <cmath>
#include <string>

#include "look.h"
#include "modules.h"

namespace content::art {
namespace {

constexpr float kPad = 16;  // room for the halo around a segment

Sprite solid(const std::string& name, Color c) {
    Sprite s = make_sprite(name, 1, 1, 1, 0, 0);
    s.frames[0].fill(c);
    return s;
}

enum class Dir { W, H, D, U };

// A segment of `extent` px centred in its frame. Creators are the same stroke, hotter and with
// a wider halo: the light that flies in and leaves the segment behind.
Sprite segment_sprite(const std::string& name, Dir dir, int extent, Color col, bool creator) {
    const float pad = creator ? kPad * 1.5f : kPad;
    const int along = extent + int(2 * pad), across = int(2 * pad);
    const int w = dir == Dir::H ? across : along, h = dir == Dir::W ? across : along;
    Sprite s = centered_sprite(name, 1, w, h);
    const float cx = float(w) / 2, cy = float(h) / 2, e = float(extent) / 2;
    float ax = cx, ay = cy, bx = cx, by = cy;
    switch (dir) {
        case Dir::W: ax -= e, bx += e; break;
        case Dir::H: ay -= e, by += e; break;
        case Dir::D: ax -= e, ay -= e, bx += e, by += e; break;
        case Dir::U: ax -= e, ay += e, bx += e, by -= e; break;
    }
    if (creator) laser(s.frames[0], ax, ay, bx, by, mix(col, pal::white, 0.35f), 1.4f, 8);
    else laser(s.frames[0], ax, ay, bx, by, col, 1.f, 4.5f);
    return s;
}

}  // namespace

std::vector<SpriteMaker> common_sprites() {
    std::vector<SpriteMaker> out;
    out.push_back([](Typesetter&) { return solid("fade_black", pal::black); });
    out.push_back([](Typesetter&) { return solid("fade_white", pal::white); });
    out.push_back([](Typesetter&) { return solid("screen_pass", pal::white); });
    // Line images: one pixel along the line, the glow profile across it.
    out.push_back([](Typesetter&) {
        Sprite s = make_sprite("lazer_w1", 1, 1, 32, 0, 16);
        s.frames[0].light(sdf::box(0.5f, 16, 10, 1.2f), pal::violet, 2.6f, 0.85f, 4.5f);
        return s;
    });
    out.push_back([](Typesetter&) {
        Sprite s = make_sprite("lazer_h1", 1, 32, 1, 16, 0);
        s.frames[0].light(sdf::box(16, 0.5f, 1.2f, 10), pal::violet, 2.6f, 0.85f, 4.5f);
        return s;
    });
    out.push_back([](Typesetter&) {
        Sprite s = centered_sprite("lazer_point", 1, 24, 24);
        s.frames[0].light(sdf::circle(12, 12, 1.2f), mix(pal::cyan, pal::white, 0.3f), 2.5f, 0.9f, 3.f);
        return s;
    });

    struct Seg {
        const char* name;
        const char* creator;
        Dir dir;
        int extent;
        Color col;
    };
    const Seg segs[] = {
        {"lazer_w64", "lazer_w_creator64", Dir::W, 64, pal::violet},
        {"lazer_w500", "lazer_w_creator500", Dir::W, 500, pal::violet},
        {"lazer_h64", "lazer_h_creator64", Dir::H, 64, pal::violet},
        {"lazer_h128", "lazer_h_creator128", Dir::H, 128, pal::violet},
        {"lazer_d64", "lazer_d_creator64", Dir::D, 64, pal::violet},
        {"lazer_u64", "lazer_u_creator64", Dir::U, 64, pal::violet},
        {"select_lazer_w400", "select_lazer_w", Dir::W, 400, pal::cyan},
        {"select_lazer_h400", "select_lazer_h", Dir::H, 400, pal::cyan},
        {"select_lazer_u128", "select_lazer_u", Dir::U, 128, pal::cyan},
    };
    for (const Seg& g : segs) {
        out.push_back([g](Typesetter&) { return segment_sprite(g.name, g.dir, g.extent, g.col, false); });
        out.push_back([g](Typesetter&) { return segment_sprite(g.creator, g.dir, g.extent, g.col, true); });
    }
    // The two diagonals at the ends of the play screen's song plate.
    out.push_back([](Typesetter&) { return segment_sprite("lazer_d128", Dir::D, 128, pal::magenta, false); });
    out.push_back([](Typesetter&) { return segment_sprite("lazer_u128", Dir::U, 128, pal::magenta, false); });
    return out;
}

}  // namespace content::art
