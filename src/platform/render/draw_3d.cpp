// 3D mode: projections and the render states that apply while it is on.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/draw.h"
#include "platform/render/renderer.h"

namespace pf {
using namespace render;

namespace {

glm::vec3 vec(Vec3 v) { return {float(v.x), float(v.y), float(v.z)}; }
glm::vec3 rgb(Rgb c) { return glm::vec3(float(c.r), float(c.g), float(c.b)) / 255.0f; }

// Runs `change` on the 3D state; the environment of the next draw is then rebuilt.
template <class F>
void change3d(F change) {
    if (Renderer* r = renderer()) {
        change(r->st);
        r->env_dirty = true;
    }
}

}  // namespace

void mode3d_begin() {
    change3d([](State3d& s) {
        if (s.on) return;
        s.on = true;
        s.depth_test = true;
        s.depth_write = true;
    });
}

void mode3d_end() {
    change3d([](State3d& s) { s.on = false; });
}

bool mode3d() {
    const Renderer* r = renderer();
    return r && r->st.on;
}

void set_projection_perspective(Vec3 eye, Vec3 target, Vec3 up, double fov_y, double aspect, double znear,
                                double zfar) {
    // The game's field is left-handed (y up, z away from the viewer, x to the right on screen).
    change3d([&](State3d& s) {
        s.env.view = glm::lookAtLH(vec(eye), vec(target), vec(up));
        s.env.proj = glm::perspectiveLH_NO(glm::radians(float(fov_y)), float(aspect), float(znear), float(zfar));
    });
}

void set_projection_ortho(double x, double y, double w, double h, double angle) {
    change3d([&](State3d& s) {
        const float cx = float(x + w / 2), cy = float(y + h / 2);
        // The view turns about the rectangle's centre, so what is drawn turns the other way.
        glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(cx, cy, 0));
        view = glm::rotate(view, glm::radians(float(angle)), glm::vec3(0, 0, 1));
        s.env.view = glm::translate(view, glm::vec3(-cx, -cy, 0));
        s.env.proj = glm::orthoLH_NO(float(x), float(x + w), float(y + h), float(y), -32000.0f, 32000.0f);
    });
}

void set_depth_test(bool on) {
    change3d([&](State3d& s) { s.depth_test = on; });
}
void set_depth_write(bool on) {
    change3d([&](State3d& s) { s.depth_write = on; });
}
void set_culling(bool on) {
    change3d([&](State3d& s) { s.cull = on; });
}
void set_lighting(bool on) {
    change3d([&](State3d& s) { s.lighting = on; });
}
void set_light_directional(Vec3 direction, Rgb color) {
    change3d([&](State3d& s) {
        s.env.light_dir = vec(direction);
        s.env.light_color = rgb(color);
    });
}
void set_flat_shading(bool on) {
    change3d([&](State3d& s) { s.flat = on; });
}
void set_fog(bool on, Rgb color, double start, double end) {
    change3d([&](State3d& s) {
        s.fog = on;
        s.env.fog_color = rgb(color);
        s.env.fog_start = float(start);
        s.env.fog_end = float(end);
    });
}
void set_texture_repeat(bool on) {
    change3d([&](State3d& s) { s.repeat = on; });
}

}  // namespace pf
