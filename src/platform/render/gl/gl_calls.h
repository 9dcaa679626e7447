// The GL calls behind the state cache (state_cache.h): one for each state it keeps.
#pragma once
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/state_cache.h"

namespace pf::render {

// Turns the state cache's requests into GL calls, translating the cache's own enums into GL
// constants on the way. It holds no state and compares nothing: StateCache decides whether a call
// is needed and in what order, and GlDevice owns one of these as the cache's sink.
struct GlCalls {
    static GLenum gl(Cap c) {
        switch (c) {
            case Cap::Blend: return GL_BLEND;
            case Cap::DepthTest: return GL_DEPTH_TEST;
            case Cap::CullFace: return GL_CULL_FACE;
            case Cap::ScissorTest: return GL_SCISSOR_TEST;
        }
        return GL_BLEND;
    }
    static GLenum gl(BlendFactor f) {
        switch (f) {
            case BlendFactor::One: return GL_ONE;
            case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
            case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        }
        return GL_ONE;
    }

    void use_program(unsigned id) { glUseProgram(id); }
    void active_texture(int unit) { glActiveTexture(GLenum(GL_TEXTURE0 + unit)); }
    // Acts on the active unit, so the cache selects the unit first when it differs.
    void bind_texture(unsigned id) { glBindTexture(GL_TEXTURE_2D, id); }
    void bind_vertex_array(unsigned id) { glBindVertexArray(id); }
    void bind_array_buffer(unsigned id) { glBindBuffer(GL_ARRAY_BUFFER, id); }
    // GL_FRAMEBUFFER binds both targets in one call. The cache passes at least one flag as true,
    // so the last case means reading only.
    void bind_framebuffer(bool draw, bool read, unsigned id) {
        glBindFramebuffer(draw && read ? GL_FRAMEBUFFER : draw ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, id);
    }
    void viewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }
    void clear_color(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
    void enable(Cap cap, bool on) { on ? glEnable(gl(cap)) : glDisable(gl(cap)); }
    void depth_func(DepthFunc f) { glDepthFunc(f == DepthFunc::Less ? GL_LESS : GL_ALWAYS); }
    void depth_mask(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }
    void blend_func(const BlendFunc& f) {
        glBlendFuncSeparate(gl(f.src), gl(f.dst), gl(f.src_alpha), gl(f.dst_alpha));
    }
    // Writes to the program in use, so use_program has to come first. Matrices go untransposed, in
    // the column-major order glm stores.
    void uniform(int loc, UniformKind kind, const float* v) {
        switch (kind) {
            case UniformKind::F1: glUniform1fv(loc, 1, v); break;
            case UniformKind::F2: glUniform2fv(loc, 1, v); break;
            case UniformKind::F3: glUniform3fv(loc, 1, v); break;
            case UniformKind::F4: glUniform4fv(loc, 1, v); break;
            case UniformKind::Mat4: glUniformMatrix4fv(loc, 1, GL_FALSE, v); break;
            // Integers have no floats to send; the cache passes them to the overload below.
            case UniformKind::Int: break;
        }
    }
    void uniform(int loc, int v) { glUniform1i(loc, v); }
};

}  // namespace pf::render
