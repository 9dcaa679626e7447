/*
 * Turns GLSL source into linked programs and holds the source of the built-in one. Each source
 * passes through with_header, which gives it the platform's first lines, then through compile;
 * build_program joins the two stages and fixes the attribute locations that the device's vertex
 * array relies on. A failure at any stage deletes what had been made, leaves a message in `error`
 * and returns 0. The built-in shaders do lighting per vertex, and texture framing and fog per
 * pixel.
 */
#include "platform/render/gl/gl_program.h"

#include <string_view>
#include <vector>

namespace pf::render {
namespace {

std::string info_log(GLuint obj, bool program) {
    GLint len = 0;
    program ? glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminator and is 0 when there is no log. One zeroed char
    // at least keeps text.data() a valid, empty string then.
    std::vector<char> text(std::size_t(len > 1 ? len : 1), '\0');
    program ? glGetProgramInfoLog(obj, len, nullptr, text.data()) : glGetShaderInfoLog(obj, len, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// The platform's header, then the source without a version line of its own (content shaders
// carry one for the desktop's compilers; GLSL wants the version first, once).
std::string with_header(const std::string& src) {
    std::string_view body = src;
    // Only blanks may stand before the version line for it to be recognised. "\n#version 330\nvoid
    // main()..." is cut to start at "void".
    const std::size_t start = body.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && body.substr(start).starts_with("#version")) {
        const std::size_t nl = body.find('\n', start);
        // A source that ends within its version line has nothing left after it.
        body = nl == std::string_view::npos ? std::string_view{} : body.substr(nl + 1);
    }
    return std::string(kShaderHeader) + std::string(body);
}

// Returns a shader the caller must delete, or 0 with the stage's name and the compiler's log in
// `error`.
GLuint compile(GLenum type, const std::string& src, std::string& error) {
    GLuint sh = glCreateShader(type);
    const std::string full = with_header(src);
    const char* text = full.c_str();
    // Null lengths tell GL the text ends at its terminator. GL copies it, so `full` may go when
    // the function returns.
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + info_log(sh, false);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

}  // namespace

GLuint build_program(const std::string& vert, const std::string& frag, std::string& error) {
    // The vertex stage is tried first, so if both are faulty only its message is reported.
    const GLuint vs = compile(GL_VERTEX_SHADER, vert, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, frag, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Content shaders name only a_pos, a_uv and a_color; binding is harmless for absent names.
    glBindAttribLocation(prog, kAttrPos, "a_pos");
    // Bindings take effect at the next link, so they all have to precede glLinkProgram. They are
    // what makes a content shader without layout qualifiers match the vertex array.
    glBindAttribLocation(prog, kAttrUv, "a_uv");
    glBindAttribLocation(prog, kAttrColor, "a_color");
    glBindAttribLocation(prog, kAttrNormal, "a_normal");
    glBindAttribLocation(prog, kAttrRect, "a_rect");
#ifndef __EMSCRIPTEN__
    // GLSL ES puts a shader's one output at location 0 by itself.
    glBindFragDataLocation(prog, 0, "o_color");
#endif
    glLinkProgram(prog);
    // Deleting an attached shader only marks it; GL frees it along with the program, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + info_log(prog, true);
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

// Lighting: light = min(ambient + colour * max(dot(n, -direction), 0), 1), per vertex with n
// the vertex normal normalised (a zero normal takes the ambient alone); with flat shading
// each triangle takes its last corner's light. Fog: linear in the distance from the eye.
const char* builtin_vertex_source() {
    // The light goes out twice, interpolated and flat, and the fragment shader picks one by
    // u_flat. Without lighting it is 1 and leaves colours alone. With ambient 0.4, light colour
    // 0.8 and a normal facing the light, 1.2 is cut to 1.
    return R"(layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_normal;
layout(location = 4) in vec4 a_rect;
uniform mat4 u_proj;
uniform mat4 u_view;
uniform int u_lighting;
uniform float u_ambient;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
out vec2 v_uv;
flat out vec4 v_rect;
out vec4 v_color;
out vec3 v_light;
flat out vec3 v_light_flat;
out float v_dist;
void main() {
    vec4 eye = u_view * vec4(a_pos, 1.0);
    gl_Position = u_proj * eye;
    v_uv = a_uv;
    v_rect = a_rect;
    v_color = a_color;
    v_dist = length(eye.xyz);
    vec3 light = vec3(1.0);
    if (u_lighting != 0) {
        float len_n = length(a_normal), len_l = length(u_light_dir);
        float d = (len_n > 0.0 && len_l > 0.0) ? max(dot(a_normal / len_n, -u_light_dir / len_l), 0.0) : 0.0;
        light = min(vec3(u_ambient) + u_light_color * d, vec3(1.0));
    }
    v_light = light;
    v_light_flat = light;
}
)";
}

const char* builtin_fragment_source() {
    // With a frame at x 0.25, width 0.25, a v_uv.x of 0.55 gives local 1.2: clamped it is 1, the
    // frame's right edge; repeated it is 0.2, so uv.x is 0.30. The half-texel inset keeps linear
    // filtering inside the frame. Fog from 10 to 30 at distance 25 gives f = 0.25, a quarter of
    // the drawn colour; the fog colour is scaled by alpha to stay premultiplied.
    return R"(in vec2 v_uv;
flat in vec4 v_rect;
in vec4 v_color;
in vec3 v_light;
flat in vec3 v_light_flat;
in float v_dist;
uniform sampler2D u_tex;
uniform int u_repeat;
uniform int u_flat;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;
void main() {
    // Clamp or repeat inside the frame's rectangle, never reaching a neighbouring frame.
    vec2 local = (v_uv - v_rect.xy) / v_rect.zw;
    local = u_repeat != 0 ? fract(local) : clamp(local, 0.0, 1.0);
    vec2 half_texel = 0.5 / vec2(textureSize(u_tex, 0));
    vec2 uv = clamp(v_rect.xy + local * v_rect.zw, v_rect.xy + half_texel, v_rect.xy + v_rect.zw - half_texel);
    vec4 t = texture(u_tex, uv);  // premultiplied
    vec3 light = u_flat != 0 ? v_light_flat : v_light;
    float a = t.a * v_color.a;
    vec3 rgb = t.rgb * v_color.rgb * light * v_color.a;
    if (u_fog != 0) {
        float f = clamp((u_fog_range.y - v_dist) / max(u_fog_range.y - u_fog_range.x, 1e-6), 0.0, 1.0);
        rgb = mix(u_fog_color * a, rgb, f);
    }
    o_color = vec4(rgb, a);
}
)";
}

}  // namespace pf::render
