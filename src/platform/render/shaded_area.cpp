#include "platform/render/shaded_area.h"

#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace pf::render {
namespace {

// A triangle clipped by the six planes of the clip volume has at most nine corners.
constexpr int kMaxCorners = 9;
using Polygon = std::array<glm::vec4, kMaxCorners + 3>;

// Sutherland-Hodgman against one plane, `distance(v) >= 0` inside.
template <class Distance>
int clip(const Polygon& in, int n, Polygon& out, Distance distance) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec4& a = in[i];
        const glm::vec4& b = in[(i + 1) % n];
        const float da = distance(a), db = distance(b);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}

// The signed area in window pixels of a clip-space triangle drawn in `vp`, y up; 0 when it lies
// outside the clip volume.
double window_area(const glm::vec4 corners[3], const Rect& vp) {
    Polygon a{}, b{};
    a[0] = corners[0], a[1] = corners[1], a[2] = corners[2];
    int n = 3;
    const bool inside = [&] {
        for (int i = 0; i < 3; ++i) {
            const glm::vec4& c = corners[i];
            if (!(std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w)) return false;
        }
        return true;
    }();
    if (!inside) {
        for (int axis = 0; axis < 3 && n >= 3; ++axis) {
            n = clip(a, n, b, [axis](const glm::vec4& v) { return v.w - v[axis]; });
            n = n >= 3 ? clip(b, n, a, [axis](const glm::vec4& v) { return v.w + v[axis]; }) : n;
        }
        if (n < 3) return 0;
    }
    double area = 0;
    glm::dvec2 first{}, prev{};
    for (int i = 0; i < n; ++i) {
        const glm::dvec2 p{(a[i].x / a[i].w * 0.5 + 0.5) * vp.w, (a[i].y / a[i].w * 0.5 + 0.5) * vp.h};
        if (i == 0) first = p;
        else if (i >= 2) area += (prev.x - first.x) * (p.y - first.y) - (prev.y - first.y) * (p.x - first.x);
        prev = p;
    }
    return area / 2;
}

}  // namespace

double shaded_pixels(const FrameData& frame) {
    const Rect window{0, 0, frame.window_w, frame.window_h};
    double total = 0;
    for (const Batch& b : *frame.batches) {
        if (b.count < 3) continue;
        const Environment& e = (*frame.envs)[b.key.env];
        const glm::mat4 to_clip = e.proj * e.view;
        const Rect& vp = b.key.layer == Layer::World ? frame.viewport : window;
        const bool cull = b.key.flags & kCull;
        for (std::size_t i = b.first; i + 3 <= b.first + b.count; i += 3) {
            glm::vec4 c[3];
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = frame.vertices[i + k];
                c[k] = to_clip * glm::vec4(v.x, v.y, v.z, 1);
            }
            const double area = window_area(c, vp);
            // Front faces run clockwise on the screen: with y up, a negative signed area.
            if (cull && area > 0) continue;
            total += std::abs(area);
        }
    }
    return total;
}

}  // namespace pf::render
