// Every shape of the play screen is one textured strip of four corners A, B, C, D (triangles
// A-B-C and B-C-D) over one image frame, with A at the frame's top-left, B top-right, C
// bottom-left and D bottom-right.
#pragma once
#include "platform/draw.h"
#include "play/field_textures.h"

namespace play {

inline constexpr pf::Vec3 kUpNormal{0, 1, 0};

// A quad in field space; every corner carries the same normal, colour and alpha 1.
inline void quad3d(const Tex& t, pf::Vec3 a, pf::Vec3 b, pf::Vec3 c, pf::Vec3 d, pf::Vec3 n = kUpNormal,
                   pf::Rgb color = pf::kWhite) {
    pf::strip_begin(t.img, t.frame);
    pf::strip_vertex3d(a.x, a.y, a.z, n.x, n.y, n.z, 0, 0, color, 1);
    pf::strip_vertex3d(b.x, b.y, b.z, n.x, n.y, n.z, 1, 0, color, 1);
    pf::strip_vertex3d(c.x, c.y, c.z, n.x, n.y, n.z, 0, 1, color, 1);
    pf::strip_vertex3d(d.x, d.y, d.z, n.x, n.y, n.z, 1, 1, color, 1);
    pf::strip_end();
}

// A quad in screen space, white.
inline void quad2d(const Tex& t, double ax, double ay, double bx, double by, double cx, double cy, double dx,
                   double dy) {
    pf::strip_begin(t.img, t.frame);
    pf::strip_vertex(ax, ay, 0, 0);
    pf::strip_vertex(bx, by, 1, 0);
    pf::strip_vertex(cx, cy, 0, 1);
    pf::strip_vertex(dx, dy, 1, 1);
    pf::strip_end();
}

}  // namespace play
