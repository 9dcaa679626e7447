// shaders/shader0: the screen pass drawn over every finished frame. It only darkens a little:
// a soft vignette and faint scanlines that drift, so the game below always shows through.
#include "content.h"

namespace content::art {
namespace {

constexpr const char* kVertex = R"(#version 330 core
uniform mat4 u_mvp;
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_screen;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0);
    // The pass covers the window: its clip position says where on the screen a fragment lies,
    // whatever part of a texture page the image's coordinates point at.
    v_screen = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
)";

// fCount sets the strength: 18 (the default) gives the intended look, 0 switches the pass off,
// and the Up/Down keys can push it either way without it ever covering the frame.
constexpr const char* kFragment = R"(#version 330 core
precision mediump float;
uniform sampler2D u_tex;
uniform vec2 vRes;
uniform float vTime;
uniform vec4 vMouse;
uniform int fCount;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_screen;
out vec4 o_color;
void main() {
    float strength = clamp(float(fCount) / 18.0, 0.0, 2.0);
    vec2 p = v_screen * 2.0 - 1.0;
    p.x *= vRes.x / max(vRes.y, 1.0) * 0.5625;
    float vignette = smoothstep(0.55, 1.45, length(p));
    float row = v_screen.y * vRes.y * 0.5 + vTime * 0.05;
    float scan = 0.5 + 0.5 * sin(row * 3.14159265);
    float shade = vignette * 0.30 + scan * 0.035;
    vec4 base = texture(u_tex, v_uv) * v_color;
    o_color = vec4(base.rgb * vec3(0.02, 0.0, 0.05), clamp(shade * strength, 0.0, 0.6) * base.a);
}
)";

}  // namespace

bool shader(const Paths& paths) {
    return write_file_if_changed(paths.out + "/shaders/shader0.vert", kVertex) &&
           write_file_if_changed(paths.out + "/shaders/shader0.frag", kFragment);
}

}  // namespace content::art
