// The GL state cache against a record of the calls it makes: a state set to what it already is
// makes no call, and a state that differs always does, however the calls before it went.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/gl/state_cache.h"

using namespace pf::render;

namespace {

struct Record {
    std::vector<std::string> calls;
    void add(std::string s) { calls.push_back(std::move(s)); }
    void use_program(unsigned id) { add("program " + std::to_string(id)); }
    void active_texture(int unit) { add("unit " + std::to_string(unit)); }
    void bind_texture(unsigned id) { add("texture " + std::to_string(id)); }
    void bind_vertex_array(unsigned id) { add("vertex array " + std::to_string(id)); }
    void bind_array_buffer(unsigned id) { add("buffer " + std::to_string(id)); }
    void bind_framebuffer(bool draw, bool read, unsigned id) {
        add(std::string(draw && read ? "framebuffer " : draw ? "draw framebuffer " : "read framebuffer ") +
            std::to_string(id));
    }
    void viewport(int x, int y, int w, int h) {
        add("viewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h));
    }
    void clear_color(float, float, float, float) { add("clear color"); }
    void enable(Cap cap, bool on) { add((on ? "enable " : "disable ") + std::to_string(int(cap))); }
    void depth_func(DepthFunc f) { add(f == DepthFunc::Less ? "depth less" : "depth always"); }
    void depth_mask(bool on) { add(on ? "depth mask on" : "depth mask off"); }
    void blend_func(const BlendFunc& f) { add("blend " + std::to_string(int(f.src)) + std::to_string(int(f.dst))); }
    void uniform(int loc, UniformKind, const float* v) { add("uniform " + std::to_string(loc) + " = " + std::to_string(int(v[0]))); }
    void uniform(int loc, int v) { add("uniform " + std::to_string(loc) + " = " + std::to_string(v)); }

    // The calls since the last look.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

class StateCacheTest : public ::testing::Test {
protected:
    Record gl;
    StateCache<Record> cache{gl};
};

TEST_F(StateCacheTest, TexturesAreKeptPerUnitAndTheUnitIsActivatedOnlyToBindOnIt) {
    cache.bind_texture(0, 5);
    cache.bind_texture(1, 6);
    EXPECT_EQ(gl.take(), (Calls{"unit 0", "texture 5", "unit 1", "texture 6"}));
    // Unit 0 still holds 5: nothing to do, and the active unit may stay 1.
    cache.bind_texture(0, 5);
    cache.bind_texture(1, 6);
    EXPECT_EQ(gl.take(), Calls{});
    // A new texture on unit 0 needs unit 0 active again.
    cache.bind_texture(0, 7);
    cache.bind_texture(0, 7);
    EXPECT_EQ(gl.take(), (Calls{"unit 0", "texture 7"}));
}

TEST_F(StateCacheTest, UniformValuesAreKeptPerProgram) {
    const float one = 1, two = 2, three = 3;
    cache.use_program(10);
    cache.uniform(0, UniformKind::F1, &one);
    cache.use_program(20);
    cache.uniform(0, UniformKind::F1, &two);  // the same location in another program
    EXPECT_EQ(gl.take(), (Calls{"program 10", "uniform 0 = 1", "program 20", "uniform 0 = 2"}));
    // Each program still holds its own value.
    cache.use_program(10);
    cache.uniform(0, UniformKind::F1, &one);
    cache.use_program(20);
    cache.uniform(0, UniformKind::F1, &two);
    EXPECT_EQ(gl.take(), (Calls{"program 10", "program 20"}));
    cache.uniform(0, UniformKind::F1, &three);
    cache.uniform(0, 3);  // an integer is another value than a float of the same number
    cache.uniform(-1, 4);  // a location the program does not have is nothing
    EXPECT_EQ(gl.take(), (Calls{"uniform 0 = 3", "uniform 0 = 3"}));
}

TEST_F(StateCacheTest, AMatrixDifferingInItsLastElementIsSent) {
    float m[16] = {};
    cache.use_program(1);
    cache.uniform(2, UniformKind::Mat4, m);
    m[15] = 1;
    cache.uniform(2, UniformKind::Mat4, m);
    cache.uniform(2, UniformKind::Mat4, m);
    EXPECT_EQ(gl.take(), (Calls{"program 1", "uniform 2 = 0", "uniform 2 = 0"}));
}

TEST_F(StateCacheTest, DrawingAndReadingFramebuffersAreKeptApart) {
    cache.bind_framebuffer(5);
    cache.bind_draw_framebuffer(0);
    cache.bind_read_framebuffer(5);  // still 5
    EXPECT_EQ(gl.take(), (Calls{"framebuffer 5", "draw framebuffer 0"}));
    // The next frame binds the surface again: only drawing had left it.
    cache.bind_framebuffer(5);
    EXPECT_EQ(gl.take(), (Calls{"draw framebuffer 5"}));
    cache.bind_read_framebuffer(0);
    cache.bind_framebuffer(0);
    EXPECT_EQ(gl.take(), (Calls{"read framebuffer 0", "draw framebuffer 0"}));
}

TEST_F(StateCacheTest, EveryStateIsSetOnce) {
    const float one = 1;
    auto set_all = [&] {
        cache.use_program(3);
        cache.uniform(1, UniformKind::F1, &one);
        cache.bind_texture(0, 4);
        cache.bind_vertex_array(5);
        cache.bind_array_buffer(6);
        cache.bind_framebuffer(7);
        cache.viewport(0, 0, 844, 390);
        cache.clear_color(0, 0, 0, 1);
        cache.enable(Cap::Blend, true);
        cache.enable(Cap::DepthTest, false);
        cache.depth_func(DepthFunc::Less);
        cache.depth_mask(true);
        cache.blend_func({BlendFactor::One, BlendFactor::OneMinusSrcAlpha, BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    };
    set_all();
    const Calls first = gl.take();
    EXPECT_EQ(first.size(), 14u);
    set_all();
    EXPECT_EQ(gl.take(), Calls{});
}

TEST_F(StateCacheTest, ACapabilityOrFunctionChangedBackIsSetBack) {
    cache.enable(Cap::CullFace, true);
    cache.enable(Cap::CullFace, false);
    cache.enable(Cap::CullFace, false);
    cache.depth_mask(false);
    cache.depth_mask(true);
    cache.depth_func(DepthFunc::Always);
    cache.depth_func(DepthFunc::Less);
    cache.viewport(0, 0, 10, 10);
    cache.viewport(0, 0, 10, 20);
    EXPECT_EQ(gl.take(), (Calls{"enable 2", "disable 2", "depth mask off", "depth mask on", "depth always", "depth less",
                                "viewport 0 0 10 10", "viewport 0 0 10 20"}));
}

}  // namespace
