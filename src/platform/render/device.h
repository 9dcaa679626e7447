// What the renderer needs from a GPU. The GL device implements it; headless runs have none,
// so batches are built exactly as with a GPU and then dropped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/batch.h"

namespace pf::render {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Everything one frame hands to the GPU.
struct FrameData {
    std::span<const Vertex> vertices;
    const std::vector<Batch>* batches;
    const std::vector<Environment>* envs;
    const std::vector<UniformSet>* uniform_sets;
    const std::vector<int>* gpu_textures;  // renderer texture id -> device texture
    const std::vector<int>* programs;      // renderer shader id -> device program
    int window_w, window_h;
    Rect viewport;  // the letterboxed logical screen in window pixels, y down; also the surface size
};

class Device {
public:
    virtual ~Device() = default;
    // A texture of 4 (RGBA, premultiplied) or 1 (coverage) channels; `pixels` may be null.
    virtual int create_texture(int w, int h, int channels, const std::uint8_t* pixels) = 0;
    // Replaces a region; `pixels` holds rows of `stride` bytes.
    virtual void update_texture(int tex, int x, int y, int w, int h, const std::uint8_t* pixels, int stride) = 0;
    // Compiles a content shader; -1 and a message when it does not build.
    virtual int create_program(const std::string& vert, const std::string& frag, std::string& error) = 0;
    virtual void execute(const FrameData& frame) = 0;
    virtual bool read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) = 0;
};

}  // namespace pf::render
