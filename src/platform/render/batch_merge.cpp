// Joining batches across others that do not overlap them. A frame often alternates two
// textures in places far apart (a hold's body, then its edges, hold after hold): each run is a
// draw of its own, though nothing between two runs of one key touches the pixels of the later.
// Such a run may be drawn earlier, with the first, and the picture is the same: two draws that
// share no pixel give the same pixels in either order, whatever their blending and depth
// states. Overlap is judged on the runs' screen rectangles with a margin, conservatively: a run
// with a corner at or behind the eye covers everything.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/vec4.hpp>

#include "platform/render/batch.h"

namespace pf::render {
namespace {

// How far back a run looks for a batch to join, and the margin of the rectangles in normalised
// device coordinates (some pixels at any window size, so rounding cannot make two touch).
constexpr int kLookBack = 32;
constexpr float kMargin = 0.01f;

struct Box {
    float x0, y0, x1, y1;
    bool everything() const { return x0 > x1; }  // the sign for "covers the whole screen"
};

constexpr Box kEverything{1, 1, 0, 0};

// The rows of a projection that place a point on the screen: x, y and w of clip space.
struct ScreenRows {
    float x[4], y[4], w[4];
    explicit ScreenRows(const glm::mat4& m) {
        for (int c = 0; c < 4; ++c) x[c] = m[c][0], y[c] = m[c][1], w[c] = m[c][3];
    }
};

Box box_of(const Vertex* v, std::uint32_t n, const ScreenRows& m) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (std::uint32_t i = 0; i < n; ++i) {
        const float px = v[i].x, py = v[i].y, pz = v[i].z;
        const float w = m.w[0] * px + m.w[1] * py + m.w[2] * pz + m.w[3];
        if (!(w > 1e-6f)) return kEverything;
        const float x = (m.x[0] * px + m.x[1] * py + m.x[2] * pz + m.x[3]) / w;
        const float y = (m.y[0] * px + m.y[1] * py + m.y[2] * pz + m.y[3]) / w;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // A corner that is not a number places the run nowhere: it may be anywhere.
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return kEverything;
    return {x0, y0, x1, y1};
}

bool overlap(const Box& a, const Box& b) {
    if (a.everything() || b.everything()) return true;
    return !(a.x1 + kMargin < b.x0 || b.x1 + kMargin < a.x0 || a.y1 + kMargin < b.y0 || b.y1 + kMargin < a.y0);
}

Box join(const Box& a, const Box& b) {
    if (a.everything() || b.everything()) return kEverything;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void Batcher::merge(const std::vector<Environment>& envs) {
    const int runs = int(batches_.size());
    if (runs < 3) return;  // consecutive runs of one key are one batch already
    // Most frames repeat no key near enough to join: they cost no rectangles.
    bool repeats = false;
    for (int r = 2; r < runs && !repeats; ++r)
        for (int q = std::max(0, r - kLookBack); q < r - 1 && !repeats; ++q) repeats = batches_[q].key == batches_[r].key;
    if (!repeats) return;
    group_of_.assign(std::size_t(runs), -1);
    groups_.clear();
    boxes_.clear();
    auto box = [this](int g) { return Box{boxes_[4 * g], boxes_[4 * g + 1], boxes_[4 * g + 2], boxes_[4 * g + 3]}; };
    auto set_box = [this](int g, const Box& b) {
        boxes_[4 * g] = b.x0, boxes_[4 * g + 1] = b.y0, boxes_[4 * g + 2] = b.x1, boxes_[4 * g + 3] = b.y1;
    };
    bool moved = false;
    int mvp_env = -1;
    ScreenRows mvp{glm::mat4(1.0f)};
    for (int r = 0; r < runs; ++r) {
        const Batch& run = batches_[r];
        if (run.key.env != mvp_env && run.key.env >= 0 && run.key.env < int(envs.size())) {
            mvp_env = run.key.env;
            mvp = ScreenRows(envs[mvp_env].proj * envs[mvp_env].view);
        }
        const Box b = run.key.env == mvp_env ? box_of(store_.data() + run.first, run.count, mvp) : kEverything;
        int target = -1;
        for (int g = int(groups_.size()) - 1; g >= 0 && g >= int(groups_.size()) - kLookBack; --g) {
            // The layers are drawn apart, each in its order.
            if (groups_[g].key.layer != run.key.layer) break;
            if (groups_[g].key == run.key) {
                target = g;
                break;
            }
            if (overlap(box(g), b)) break;
        }
        if (target < 0) {
            groups_.push_back({run.key, 0, 0});
            boxes_.resize(boxes_.size() + 4);
            target = int(groups_.size()) - 1;
            set_box(target, b);
        } else {
            moved = moved || target != int(groups_.size()) - 1;
            set_box(target, join(box(target), b));
        }
        group_of_[r] = target;
        groups_[target].count += run.count;
    }
    if (!moved) return;
    // The groups' vertices in the groups' order, each group's runs in their own order.
    std::uint32_t at = 0;
    for (Batch& g : groups_) {
        g.first = at;
        at += g.count;
    }
    if (merged_.size() < store_.size()) merged_.resize(store_.size());
    next_.resize(groups_.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) next_[g] = groups_[g].first;
    for (int r = 0; r < runs; ++r) {
        const Batch& run = batches_[r];
        std::uint32_t& to = next_[std::size_t(group_of_[r])];
        std::copy_n(store_.data() + run.first, run.count, merged_.data() + to);
        to += run.count;
    }
    store_.swap(merged_);
    batches_.swap(groups_);
}

}  // namespace pf::render
