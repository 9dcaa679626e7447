// The renderer's one state: set-up, the current drawing and render states, the frame being
// built and its record. Everything in render/ works on it; nothing outside render/ sees it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/render/batch.h"
#include "platform/render/device.h"
#include "platform/render/draw_log.h"
#include "platform/render/fonts.h"
#include "platform/render/images.h"
#include "platform/render/textures.h"

namespace pf::render {

// The share of a light's colour that every lit surface gets whatever way it faces. The play
// field's surfaces all face up while its light travels along the lanes, so the ambient carries
// nearly all of their brightness: high enough that notes and read-outs stay vivid.
inline constexpr float kAmbient = 0.9f;

struct DrawState {
    FontId font = kNone;
    Rgb color = kWhite;
    double alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    Blend blend = Blend::Normal;
};

// The 3D render states; they take effect only in 3D mode, in the world layer.
struct State3d {
    bool on = false;
    bool depth_test = true, depth_write = true;
    bool cull = false, lighting = false, flat = false, fog = false, repeat = false;
    Environment env;  // the projection set in 3D mode, the light and the fog
};

struct ShaderEntry {
    std::string name;
    int program = -1;  // device program; -1 in headless runs
    bool usable = false;
};

struct StripVertex {
    float x, y, z, nx, ny, nz, u, v;
    std::uint8_t color[4];
};

struct Renderer {
    int logical_w = 1920, logical_h = 1080;
    int window_w = 1920, window_h = 1080;
    Rect viewport;  // the letterboxed screen in window pixels

    std::unique_ptr<Device> device;  // null without a GPU
    Textures textures;
    ImageTable images;
    Fonts fonts;

    Batcher batcher;
    std::vector<Environment> envs;
    std::vector<UniformSet> uniform_sets;
    bool env_dirty = true;  // the environment in force is not yet the last of `envs`
    Layer layer = Layer::World;

    DrawState draw;
    State3d st;

    std::vector<ShaderEntry> shaders;
    std::vector<int> shader_programs;  // the device program of each entry, for the device
    int shader = -1;  // index into `shaders` while a shader is set
    UniformSet uniforms;
    bool uniforms_dirty = true;

    ImageId background = kNone;
    double background_alpha = 1;

    // The strip between strip_begin and strip_end.
    bool strip_open = false;
    FrameRegion strip_region;
    bool strip_drawable = false;
    ImageId strip_image = kNone;
    double strip_frame = 0;
    std::vector<StripVertex> strip;

    bool recording = false;
    DrawLog log_building, log_last;
    int last_batches = 0;
    int last_vertices = 0;
    bool measure_shading = false;
    double last_shaded = 0;  // while measure_shading
};

// Vertex colour bytes: a channel clamped to 0..255, an alpha clamped to 0..1.
inline std::uint8_t channel_byte(int c) { return std::uint8_t(c < 0 ? 0 : (c > 255 ? 255 : c)); }
inline std::uint8_t alpha_byte(double a) { return std::uint8_t(clamp_alpha(a) * 255.0 + 0.5); }

// The renderer, or null before set-up.
Renderer* renderer();

// The batch key for a draw with the given texture under the current state; strips also obey
// culling and texture repeat, images and text never do.
BatchKey current_key(Renderer& r, int texture, bool strip);
// The region of an image frame for drawing (loading the image on first use).
bool image_region(Renderer& r, ImageId img, int frame, FrameRegion& out);
// Two triangles for a quad with corners in the order top-left, top-right, bottom-left,
// bottom-right (positions and texture-space coordinates).
void emit_quad(Renderer& r, const BatchKey& key, const float pos[4][2], const float uv[4][2], const float rect[4],
               Rgb tint, double alpha);
// A draw call of the record with the fields every kind shares.
DrawCall make_call(const Renderer& r, DrawCall::Kind kind, ImageId img, double frame);
void record(Renderer& r, DrawCall&& call);

}  // namespace pf::render

namespace pf::render {
// A frame stretched over a rectangle, unrecorded (the background and the shader pass use it).
void emit_stretched(Renderer& r, ImageId img, double frame, double x, double y, double w, double h, Rgb tint,
                    double alpha);
}  // namespace pf::render
