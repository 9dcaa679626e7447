// The GL state last set, kept so that a call which would set a state to what it already is, is
// not made: a browser checks and forwards every WebGL call, so a frame that sets each batch's
// whole state anew pays for it. Every change of these states goes through the cache; `Sink`
// makes the calls (the GL device's in gl_calls.h, a record in the tests). A state the cache
// does not know yet (the first time) is always set.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pf::render {

enum class Cap : std::uint8_t { Blend, DepthTest, CullFace, ScissorTest };
inline constexpr int kCaps = 4;

enum class DepthFunc : std::uint8_t { Less, Always };

enum class BlendFactor : std::uint8_t { One, SrcAlpha, OneMinusSrcAlpha };
struct BlendFunc {
    BlendFactor src, dst, src_alpha, dst_alpha;
    bool operator==(const BlendFunc&) const = default;
};

// A uniform's shape: floats of 1 to 4 components, a 4 x 4 matrix, or one integer.
enum class UniformKind : std::uint8_t { F1, F2, F3, F4, Mat4, Int };
inline constexpr int uniform_floats(UniformKind k) {
    return k == UniformKind::Mat4 ? 16 : k == UniformKind::Int ? 0 : int(k) + 1;
}

inline constexpr int kTextureUnits = 8;

template <class Sink>
class StateCache {
public:
    explicit StateCache(Sink& sink) : sink_(sink) {}

    void use_program(unsigned id) {
        if (program_.set(id)) sink_.use_program(id);
    }
    unsigned program() const { return program_.known ? program_.value : 0; }

    void bind_texture(int unit, unsigned id) {
        if (unit < 0 || unit >= kTextureUnits) return;
        if (!textures_[unit].differs(id)) return;
        if (active_unit_.set(unit)) sink_.active_texture(unit);
        textures_[unit].set(id);
        sink_.bind_texture(id);
    }
    void bind_vertex_array(unsigned id) {
        if (vertex_array_.set(id)) sink_.bind_vertex_array(id);
    }
    void bind_array_buffer(unsigned id) {
        if (array_buffer_.set(id)) sink_.bind_array_buffer(id);
    }
    // Drawing and reading framebuffers; one call binds both when both change.
    void bind_framebuffer(unsigned id) {
        const bool draw = draw_fb_.differs(id), read = read_fb_.differs(id);
        draw_fb_.set(id);
        read_fb_.set(id);
        if (draw && read) sink_.bind_framebuffer(true, true, id);
        else if (draw || read) sink_.bind_framebuffer(draw, read, id);
    }
    void bind_draw_framebuffer(unsigned id) {
        if (draw_fb_.set(id)) sink_.bind_framebuffer(true, false, id);
    }
    void bind_read_framebuffer(unsigned id) {
        if (read_fb_.set(id)) sink_.bind_framebuffer(false, true, id);
    }

    void viewport(int x, int y, int w, int h) {
        if (viewport_.set({x, y, w, h})) sink_.viewport(x, y, w, h);
    }
    void clear_color(float r, float g, float b, float a) {
        if (clear_color_.set({r, g, b, a})) sink_.clear_color(r, g, b, a);
    }
    void enable(Cap cap, bool on) {
        if (caps_[int(cap)].set(on)) sink_.enable(cap, on);
    }
    void depth_func(DepthFunc f) {
        if (depth_func_.set(f)) sink_.depth_func(f);
    }
    void depth_mask(bool on) {
        if (depth_mask_.set(on)) sink_.depth_mask(on);
    }
    void blend_func(const BlendFunc& f) {
        if (blend_.set(f)) sink_.blend_func(f);
    }

    // A uniform of the program in use (a location of -1 is nothing, as in GL). Its value is kept
    // per program: switching programs loses none of them.
    void uniform(int location, UniformKind kind, const float* values) {
        Value v{kind};
        std::memcpy(v.f, values, sizeof(float) * std::size_t(uniform_floats(kind)));
        set_uniform(location, v);
    }
    void uniform(int location, int value) {
        Value v{UniformKind::Int};
        v.i = value;
        set_uniform(location, v);
    }

private:
    template <class T>
    struct Known {
        T value{};
        bool known = false;
        bool differs(const T& v) const { return !known || !(value == v); }
        // True when the value changed (or was not known).
        bool set(const T& v) {
            if (!differs(v)) return false;
            value = v, known = true;
            return true;
        }
    };
    struct Rect {
        int x, y, w, h;
        bool operator==(const Rect&) const = default;
    };
    struct Color {
        float r, g, b, a;
        bool operator==(const Color&) const = default;
    };
    struct Value {
        UniformKind kind;
        float f[16] = {};
        int i = 0;
        bool operator==(const Value& o) const {
            return kind == o.kind && i == o.i &&
                   std::memcmp(f, o.f, sizeof(float) * std::size_t(uniform_floats(kind))) == 0;
        }
    };
    struct Slot {
        unsigned program;
        int location;
        Value value;
    };

    void set_uniform(int location, const Value& v) {
        if (location < 0) return;
        const unsigned program = this->program();
        for (Slot& s : uniforms_)
            if (s.program == program && s.location == location) {
                if (s.value == v) return;
                s.value = v;
                return send(location, v);
            }
        uniforms_.push_back({program, location, v});
        send(location, v);
    }
    void send(int location, const Value& v) {
        if (v.kind == UniformKind::Int) sink_.uniform(location, v.i);
        else sink_.uniform(location, v.kind, v.f);
    }

    Sink& sink_;
    Known<unsigned> program_, vertex_array_, array_buffer_, draw_fb_, read_fb_;
    Known<int> active_unit_;
    std::array<Known<unsigned>, kTextureUnits> textures_{};
    Known<Rect> viewport_;
    Known<Color> clear_color_;
    std::array<Known<bool>, kCaps> caps_{};
    Known<DepthFunc> depth_func_;
    Known<bool> depth_mask_;
    Known<BlendFunc> blend_;
    std::vector<Slot> uniforms_;  // a few dozen: a linear search is the quickest
};

}  // namespace pf::render
