// The least that drawing n sprites can cost: the same six vertices a sprite gets from the
// renderer (rotated corners, texture coordinates, colour), written straight into a plain array
// with no state checks, batching or recording. The sprite batch and the play frame are
// measured against it.
#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/render/batch.h"

namespace bench {

inline void write_quads(std::vector<pf::render::Vertex>& out, int n) {
    static constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
    out.resize(size_t(6 * n));
    pf::render::Vertex* v = out.data();
    for (int i = 0; i < n; ++i, v += 6) {
        // The sprite batch's sprites: a 32 x 32 frame about its centre, scaled 1.5, turned.
        const float x = float((i * 37) % 1920), y = float((i * 91) % 1080);
        const float rad = float((i % 360) * (std::numbers::pi / 180.0));
        const float cs = std::cos(rad), sn = std::sin(rad);
        const float lx[2] = {-24, 24}, ly[2] = {-24, 24};
        const float u0 = float(i % 4) * 0.5f, u1 = u0 + 0.5f;
        const float uv[4][2] = {{u0, 0}, {u1, 0}, {u0, 0.5f}, {u1, 0.5f}};
        const std::uint8_t alpha = 204;
        for (int k = 0; k < 6; ++k) {
            const int c = kOrder[k];
            const float px = lx[c & 1], py = ly[c >> 1];
            v[k] = pf::render::Vertex{x + px * cs + py * sn, y - px * sn + py * cs, 0, 0, 0, -1, uv[c][0], uv[c][1],
                                      {u0, 0, 0.5f, 0.5f}, {255, 255, 255, alpha}};
        }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
}

}  // namespace bench
