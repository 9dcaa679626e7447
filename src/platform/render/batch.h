// The batch list of one frame: every draw appends triangles to the vertex array, and a run of
// draws with the same texture, blend, shader, projection and render states is one batch.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace pf::render {

// One vertex as the GPU reads it. `uv` is in texture space; `rect` is the texture-space
// rectangle of the image frame it samples (x, y, w, h), so the shader can clamp or repeat
// inside one frame of a sheet.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float rect[4];
    std::uint8_t color[4];  // straight RGBA
};

enum StateFlag : std::uint16_t {
    kDepthTest = 1 << 0,
    kDepthWrite = 1 << 1,
    kCull = 1 << 2,
    kLighting = 1 << 3,
    kFlat = 1 << 4,
    kFog = 1 << 5,
    kRepeat = 1 << 6,
};

enum class Layer : std::uint8_t { World, Overlay };

// Projection, view and the lighting and fog parameters in force for a run of draws.
struct Environment {
    glm::mat4 proj{1.0f};
    glm::mat4 view{1.0f};
    glm::vec3 light_dir{0, 0, 1};  // the way the light travels
    glm::vec3 light_color{1, 1, 1};
    glm::vec3 fog_color{0, 0, 0};
    float fog_start = 0, fog_end = 1;
};

struct BatchKey {
    int texture = -1;   // renderer texture id; -1 is the built-in white texel
    int env = 0;        // index into the frame's environments
    int shader = -1;    // content shader id, -1 for the built-in program
    int uniforms = -1;  // index into the frame's uniform sets
    std::uint16_t flags = 0;
    std::uint8_t blend = 0;  // 0 normal, 1 additive
    Layer layer = Layer::World;
    bool operator==(const BatchKey&) const = default;
};

struct Batch {
    BatchKey key;
    std::uint32_t first = 0;  // first vertex
    std::uint32_t count = 0;  // vertices, a multiple of 3
};

// A value of a content shader's uniform, as the game set it.
struct Uniform {
    std::string_view name() const { return {name_buf, name_len}; }
    char name_buf[32] = {};
    std::uint8_t name_len = 0;
    bool is_int = false;
    int count = 0;  // float components 1..4
    float f[4] = {};
    int i = 0;
};
using UniformSet = std::vector<Uniform>;

class Batcher {
public:
    void reset() {
        count_ = 0;
        batches_.clear();
    }
    // Room for n vertices under `key`; continues the last batch when the key matches. The store
    // only grows, so a steady frame allocates nothing.
    Vertex* append(const BatchKey& key, std::uint32_t n) {
        const std::uint32_t first = count_;
        if (batches_.empty() || !(batches_.back().key == key)) batches_.push_back({key, first, 0});
        batches_.back().count += n;
        if (first + n > store_.size()) store_.resize(std::max<std::size_t>(first + n, store_.size() * 2));
        count_ = first + n;
        return store_.data() + first;
    }
    std::span<const Vertex> vertices() const { return {store_.data(), count_}; }
    const std::vector<Batch>& batches() const { return batches_; }

    // Joins a batch to an earlier one of the same key when nothing drawn between them overlaps
    // it on the screen (batch_merge.cpp): the picture stays the same, with fewer draws. `envs`
    // are the environments the keys name.
    void merge(const std::vector<Environment>& envs);

private:
    std::vector<Vertex> store_;
    std::uint32_t count_ = 0;
    std::vector<Batch> batches_;
    // The merge's working space, kept so that a steady frame allocates nothing.
    std::vector<Vertex> merged_;
    std::vector<int> group_of_;
    std::vector<Batch> groups_;
    std::vector<float> boxes_;
    std::vector<std::uint32_t> next_;
};

}  // namespace pf::render
