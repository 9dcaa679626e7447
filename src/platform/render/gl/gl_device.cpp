// The GL device: textures, the built-in and content programs, the drawing surface (the world
// layer's offscreen framebuffer with a depth buffer) and the frame's execution.
#include "platform/render/gl/gl_device.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/renderer.h"
#include "platform/system.h"

namespace pf::render {
namespace {

// A linked program with the uniform locations found for it. A location of -1 means the program has
// no active uniform of that name; GL ignores a glUniform call on -1, so run sets the fixed
// uniforms without testing each one.
struct Program {
    GLuint id = 0;
    // Decides in run which uniforms are sent, and in apply_flags whether the shader's colour
    // counts as premultiplied.
    bool builtin = false;
    GLint proj = -1, view = -1, mvp = -1, tex = -1;
    GLint lighting = -1, ambient = -1, light_dir = -1, light_color = -1;
    GLint repeat = -1, flat = -1, fog = -1, fog_color = -1, fog_range = -1;
    std::unordered_map<std::string, GLint> locations;  // content uniforms by name

    // Asks GL on the first use of a name and keeps the answer, -1 included, so a uniform the
    // shader lacks costs one query and not one per batch.
    GLint location(std::string_view name) {
        auto it = locations.find(std::string(name));
        if (it == locations.end()) it = locations.emplace(std::string(name), glGetUniformLocation(id, std::string(name).c_str())).first;
        return it->second;
    }
};

struct Texture {
    GLuint id = 0;
    // The count asked for at creation. update_texture needs it to pick the pixel format and to
    // turn a stride in bytes into pixels; in the browser a one-channel texture is stored as RGBA
    // all the same.
    int channels = 4;
};

// Handles given to callers are indexes into textures_ and programs_. Entries are only ever
// appended, so a handle stays valid as long as the device. init must succeed before anything else
// is called.
class GlDevice final : public Device {
public:
    bool init(std::string& error);
    ~GlDevice() override;

    int create_texture(int w, int h, int channels, const std::uint8_t* pixels) override;
    void update_texture(int tex, int x, int y, int w, int h, const std::uint8_t* pixels, int stride) override;
    int create_program(const std::string& vert, const std::string& frag, std::string& error) override;
    void execute(const FrameData& frame) override;
    bool read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;

private:
    void upload(std::span<const Vertex> vertices);
    void ensure_surface(int w, int h);
    void run(const FrameData& frame, Layer layer);
    void apply_flags(const BatchKey& key, bool builtin);

    std::vector<Texture> textures_;
    std::vector<Program> programs_;  // [0] is the built-in program
    // white_ is the id of the first entry of textures_ and is deleted with that list, so the
    // destructor doesn't name it.
    GLuint white_ = 0, vao_ = 0, vbo_ = 0;
    // Size of the vertex store in bytes; it grows and never shrinks.
    std::size_t vbo_bytes_ = 0;
    GLuint fbo_ = 0, surface_color_ = 0, surface_depth_ = 0;
    int surface_w_ = 0, surface_h_ = 0;
    // Window size of the last executed frame, zero before the first, which makes read_pixels
    // refuse.
    int window_w_ = 0, window_h_ = 0;
};

// A content program gets only its sampler and matrix looked up here; its other uniforms are found
// by name when a batch first sends them.
Program locate(GLuint id, bool builtin) {
    Program p;
    p.id = id;
    p.builtin = builtin;
    auto at = [id](const char* n) { return glGetUniformLocation(id, n); };
    p.tex = at("u_tex");
    if (builtin) {
        p.proj = at("u_proj"), p.view = at("u_view");
        p.lighting = at("u_lighting"), p.ambient = at("u_ambient");
        p.light_dir = at("u_light_dir"), p.light_color = at("u_light_color");
        p.repeat = at("u_repeat"), p.flat = at("u_flat"), p.fog = at("u_fog");
        p.fog_color = at("u_fog_color"), p.fog_range = at("u_fog_range");
    } else {
        p.mvp = at("u_mvp");
    }
    return p;
}

#ifdef __EMSCRIPTEN__
// Coverage (one byte a pixel, rows `stride` bytes apart) as premultiplied white RGBA: WebGL 2 has
// no texture swizzle.
std::vector<std::uint8_t> coverage_as_rgba(const std::uint8_t* pixels, int w, int h, int stride) {
    // The vector starts zeroed, so null pixels give a wholly transparent image.
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    if (!pixels) return rgba;
    // Each coverage byte fills all four channels: 128 becomes (128, 128, 128, 128), which is white
    // premultiplied by its own alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::memset(&rgba[(std::size_t(y) * w + x) * 4], pixels[std::size_t(y) * stride + x], 4);
    return rgba;
}
#endif

bool GlDevice::init(std::string& error) {
#ifndef __EMSCRIPTEN__
    // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33, and a 3.2
    // context is reported as "3.2".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
#endif
    const GLuint prog = build_program(builtin_vertex_source(), builtin_fragment_source(), error);
    if (!prog) return false;
    // This must be the first program added, since run falls back to index 0.
    programs_.push_back(locate(prog, true));

    glGenVertexArrays(1, &vao_);
    // The vertex array records each attribute's layout together with the buffer bound at that
    // moment, so vbo_ has to be bound before the pointers are set. upload replaces the buffer's
    // store but not its name, so execute need only bind vao_ again.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(kAttrPos);
    glVertexAttribPointer(kAttrPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kAttrRect);
    glVertexAttribPointer(kAttrRect, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rect)));
    glEnableVertexAttribArray(kAttrColor);
    // Four bytes scaled to 0..1 by the GL_TRUE: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = textures_[create_texture(1, 1, 4, white)].id;
    // Front faces run clockwise as the viewer sees them.
    glFrontFace(GL_CW);
    // This only chooses the side to drop; apply_flags switches culling on or off per batch.
    glCullFace(GL_BACK);
    if (glGetError() != GL_NO_ERROR) {
        error = "set-up raised a GL error";
        return false;
    }
    return true;
}

// The context must still be current here. The surface's objects are made on the first frame, so a
// device that never drew has none to delete.
GlDevice::~GlDevice() {
    for (const Texture& t : textures_) glDeleteTextures(1, &t.id);
    for (const Program& p : programs_) glDeleteProgram(p.id);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (surface_color_) glDeleteTextures(1, &surface_color_);
    if (surface_depth_) glDeleteRenderbuffers(1, &surface_depth_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Returns the new texture's index. Null pixels reserve storage only, to be filled through
// update_texture.
int GlDevice::create_texture(int w, int h, int channels, const std::uint8_t* pixels) {
    Texture t;
    t.channels = channels;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as if rows were 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (channels == 1) {
#ifdef __EMSCRIPTEN__
        const std::vector<std::uint8_t> rgba = coverage_as_rgba(pixels, w, h, w);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Coverage reads as premultiplied white.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // Only level 0 is ever filled. GL's default minifying filter wants mipmaps, and without this
    // line the texture would be incomplete and not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.push_back(t);
    return int(textures_.size()) - 1;
}

// An index outside textures_ is ignored. `stride` is the distance in bytes between source rows and
// may exceed the rectangle's width, so part of a larger image can be sent.
void GlDevice::update_texture(int tex, int x, int y, int w, int h, const std::uint8_t* pixels, int stride) {
    if (tex < 0 || tex >= int(textures_.size())) return;
    const Texture& t = textures_[tex];
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    if (t.channels == 1) {
        // The conversion drops the stride and yields packed rows, so this upload relies on the row
        // length being 0, as create_texture leaves it.
        const std::vector<std::uint8_t> rgba = coverage_as_rgba(pixels, w, h, stride);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return;
    }
#endif
    // GL counts the row length in pixels: a stride of 4096 bytes is 1024 pixels with four channels
    // and 4096 with one.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / t.channels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, t.channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Returns -1 with the message in `error` on failure. After init a success is at least 1, because
// the built-in program holds index 0.
int GlDevice::create_program(const std::string& vert, const std::string& frag, std::string& error) {
    const GLuint id = build_program(vert, frag, error);
    if (!id) return -1;
    programs_.push_back(locate(id, false));
    return int(programs_.size()) - 1;
}

// Replaces the vertex store with the whole frame's vertices. When they outgrow it, half as much
// again is reserved: 1000 bytes make a store of 1500, and a later frame of 1400 keeps that size.
void GlDevice::upload(std::span<const Vertex> vertices) {
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame lets the driver keep drawing from the old one meanwhile.
    if (bytes > vbo_bytes_) vbo_bytes_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbo_bytes_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
}

// Makes or resizes the offscreen target, and does nothing while the size is unchanged. The
// framebuffer is left bound only when it was rebuilt, so execute binds it itself.
void GlDevice::ensure_surface(int w, int h) {
    if (fbo_ && w == surface_w_ && h == surface_h_) return;
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!surface_color_) glGenTextures(1, &surface_color_);
    if (!surface_depth_) glGenRenderbuffers(1, &surface_depth_);
    glBindTexture(GL_TEXTURE_2D, surface_color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, surface_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface_color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface_depth_);
    // A failure is only logged. The size is recorded below either way, so the message comes once
    // per change of size and not every frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log("the drawing surface of " + std::to_string(w) + " x " + std::to_string(h) + " cannot be made");
    surface_w_ = w;
    surface_h_ = h;
}

void GlDevice::apply_flags(const BatchKey& key, bool builtin) {
    const bool test = key.flags & kDepthTest, write = key.flags & kDepthWrite;
    // With the test off, writes still happen when asked for: the test passes always.
    if (test || write) {
        // GL writes no depth while GL_DEPTH_TEST is disabled, so a batch that only writes still
        // needs it enabled. With GL_LESS, a fragment at a depth equal to the stored one is
        // rejected.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(test ? GL_LESS : GL_ALWAYS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    (key.flags & kCull) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    // Built-in drawing is premultiplied; a content shader's output is taken as straight alpha.
    const GLenum src = builtin ? GL_ONE : GL_SRC_ALPHA, dst = key.blend ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    // A nonzero key.blend adds to what is there instead of covering it. Alpha's source factor is
    // GL_ONE for both kinds, so alpha isn't multiplied by itself. Content colour 0.8 at alpha 0.5
    // over 0.2 gives 0.8 * 0.5 + 0.2 * 0.5 = 0.5.
    glBlendFuncSeparate(src, dst, GL_ONE, dst);
}

// Draws one layer's batches in the order the frame lists them. The bound_ markers skip uniforms
// the current program already has; they start at -1 on each call, so nothing is assumed from the
// layer before.
void GlDevice::run(const FrameData& frame, Layer layer) {
    int bound_program = -1, bound_env = -1, bound_uniforms = -1;
    for (const Batch& b : *frame.batches) {
        const BatchKey& key = b.key;
        if (key.layer != layer || b.count == 0) continue;
        // The batch's shader index goes through frame.programs to an index into programs_. If
        // either is out of range, a negative program handle included, the built-in program draws
        // the batch.
        int pi = 0;
        if (key.shader >= 0 && key.shader < int(frame.programs->size())) pi = (*frame.programs)[key.shader];
        if (pi < 0 || pi >= int(programs_.size())) pi = 0;
        Program& p = programs_[pi];
        if (pi != bound_program) {
            glUseProgram(p.id);
            // The sampler reads unit 0, the unit the batch's texture is bound to below.
            glUniform1i(p.tex, 0);
            if (p.builtin) glUniform1f(p.ambient, kAmbient);
            bound_program = pi;
            // Uniform values belong to a program, so what was sent to the previous one says
            // nothing about this one.
            bound_env = bound_uniforms = -1;
        }
        // key.env must be a valid index into frame.envs; unlike the shader and the texture, it has
        // no fallback.
        const Environment& e = (*frame.envs)[key.env];
        if (key.env != bound_env) {
            if (p.builtin) {
                glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(e.proj));
                glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(e.view));
                glUniform3fv(p.light_dir, 1, glm::value_ptr(e.light_dir));
                glUniform3fv(p.light_color, 1, glm::value_ptr(e.light_color));
                glUniform3fv(p.fog_color, 1, glm::value_ptr(e.fog_color));
                glUniform2f(p.fog_range, e.fog_start, e.fog_end);
            } else {
                // Content shaders take a single matrix; the view is applied first, then the
                // projection.
                const glm::mat4 mvp = e.proj * e.view;
                glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
            }
            bound_env = key.env;
        }
        if (p.builtin) {
            // Flags can differ between batches that share an environment, so they are sent for
            // each batch.
            glUniform1i(p.lighting, (key.flags & kLighting) != 0);
            glUniform1i(p.flat, (key.flags & kFlat) != 0);
            glUniform1i(p.fog, (key.flags & kFog) != 0);
            glUniform1i(p.repeat, (key.flags & kRepeat) != 0);
        } else if (key.uniforms >= 0 && key.uniforms != bound_uniforms) {
            // A set is sent once for a run of batches sharing it. A negative index sends nothing,
            // and the program keeps the values it last had.
            for (const Uniform& u : (*frame.uniform_sets)[key.uniforms]) {
                const GLint loc = p.location(u.name());
                if (loc < 0) continue;
                if (u.is_int) glUniform1i(loc, u.i);
                else if (u.count == 1) glUniform1fv(loc, 1, u.f);
                else if (u.count == 2) glUniform2fv(loc, 1, u.f);
                else if (u.count == 3) glUniform3fv(loc, 1, u.f);
                else glUniform4fv(loc, 1, u.f);
            }
            bound_uniforms = key.uniforms;
        }
        apply_flags(key, p.builtin);
        // The white texel is used when either step of the lookup fails; multiplied by the vertex
        // colour, it leaves that colour unchanged.
        GLuint tex = white_;
        if (key.texture >= 0 && key.texture < int(frame.gpu_textures->size())) {
            const int t = (*frame.gpu_textures)[key.texture];
            if (t >= 0 && t < int(textures_.size())) tex = textures_[t].id;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    }
}

// Uploads the vertices once for both layers, draws the world offscreen, copies it to the window,
// then draws the overlay on top. The overlay must come after the copy, which would otherwise
// overwrite it.
void GlDevice::execute(const FrameData& frame) {
    const Rect& vp = frame.viewport;
    window_w_ = frame.window_w;
    window_h_ = frame.window_h;
    glBindVertexArray(vao_);
    upload(frame.vertices);
    // A scissor box or colour mask left on would also limit the clears below.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);

    // The world layer, into the drawing surface.
    ensure_surface(vp.w, vp.h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, vp.w, vp.h);
    // glClear leaves depth untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    run(frame, Layer::World);

    // The surface, centred in the window between black bars; GL rows count from the bottom.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.window_w, frame.window_h);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // The viewport's y counts from the top. In a window 720 high with vp.y 50 and vp.h 600, y0 is
    // 720 - 50 - 600 = 70, the height of the bar below.
    const int y0 = frame.window_h - vp.y - vp.h;
    glBlitFramebuffer(0, 0, vp.w, vp.h, vp.x, y0, vp.x + vp.w, y0 + vp.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The copy left fbo_ bound for reading; this points both reading and drawing at the window.
    // The viewport already covers it all.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The overlay, over the whole window.
    run(frame, Layer::Overlay);
    // The last batch's depth and cull settings would otherwise outlast the frame.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Reads the window's framebuffer at the size of the last executed frame; false before the first
// one.
bool GlDevice::read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    w = window_w_;
    h = window_h_;
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(std::size_t(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const std::size_t row = std::size_t(w) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0
    // comes from raw row 2.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[std::size_t(y) * row], &raw[std::size_t(h - 1 - y) * row], row);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

// When init fails, the device is destroyed on return, and its destructor frees whatever had been
// made by then.
std::unique_ptr<Device> make_gl_device(std::string& error) {
    auto d = std::make_unique<GlDevice>();
    if (!d->init(error)) return nullptr;
    return d;
}

}  // namespace pf::render
