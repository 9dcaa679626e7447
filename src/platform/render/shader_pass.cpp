// Content shaders from the data folder: compiled once by name, then every draw goes through the
// one that is set, with the uniforms the game gives it.
#include <cstring>
#include <utility>

#include "platform/draw.h"
#include "platform/render/renderer.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace pf {
using namespace render;

namespace {

// Both sources of a shader; false with the log line's reason when either is not there.
bool read_sources(const std::string& base, std::string& vert, std::string& frag, std::string& problem) {
    for (auto [suffix, out] : {std::pair{".vert", &vert}, std::pair{".frag", &frag}}) {
        const std::string path = base + suffix;
        std::string why;
        const ReadResult r = read_file(path, *out, &why);
        if (r == ReadResult::ok) continue;
        problem = r == ReadResult::missing ? path + " is missing" : path + " cannot be read (" + why + ")";
        return false;
    }
    return true;
}

// The entry of a shader, compiled on its first use; -1 when it cannot be used.
int find_or_load(Renderer& r, std::string_view name) {
    for (std::size_t i = 0; i < r.shaders.size(); ++i)
        if (r.shaders[i].name == name) return r.shaders[i].usable ? int(i) : -1;
    ShaderEntry e{std::string(name)};
    std::string vert, frag, error;
    if (!read_sources(data_path("shaders/" + e.name), vert, frag, error))
        log("shader " + e.name + ": " + error + ": drawing goes on without it");
    else if (!r.device)
        e.usable = true;  // nothing to compile without a GPU
    else if ((e.program = r.device->create_program(vert, frag, error)) >= 0)
        e.usable = true;
    else
        log("shader " + e.name + " does not build: " + error);
    r.shaders.push_back(e);
    r.shader_programs.push_back(e.program);
    return e.usable ? int(r.shaders.size()) - 1 : -1;
}

void record_shader(Renderer& r, std::string_view name) {
    if (!r.recording) return;
    DrawCall c = make_call(r, DrawCall::Kind::Shader, kNone, 0);
    c.text = std::string(name);
    record(r, std::move(c));
}

Uniform* slot(Renderer& r, std::string_view name) {
    if (r.shader < 0 || name.empty() || name.size() >= sizeof(Uniform::name_buf)) return nullptr;
    r.uniforms_dirty = true;
    for (Uniform& u : r.uniforms)
        if (u.name() == name) return &u;
    Uniform& u = r.uniforms.emplace_back();
    std::memcpy(u.name_buf, name.data(), name.size());
    u.name_len = std::uint8_t(name.size());
    return &u;
}

}  // namespace

bool shader_set(std::string_view name) {
    Renderer* r = renderer();
    if (!r) return false;
    if (name.empty()) {
        shader_reset();
        return false;
    }
    record_shader(*r, name);
    r->shader = find_or_load(*r, name);
    r->uniforms.clear();
    r->uniforms_dirty = true;
    return r->shader >= 0;
}

void shader_reset() {
    Renderer* r = renderer();
    if (!r) return;
    record_shader(*r, "");
    r->shader = -1;
    r->uniforms.clear();
    r->uniforms_dirty = true;
}

void shader_uniform_f(std::string_view uniform, const float* values, int count) {
    Renderer* r = renderer();
    if (!r || count < 1 || count > 4) return;
    if (Uniform* u = slot(*r, uniform)) {
        u->is_int = false;
        u->count = count;
        std::memcpy(u->f, values, sizeof(float) * std::size_t(count));
    }
}

void shader_uniform_i(std::string_view uniform, int value) {
    Renderer* r = renderer();
    if (!r) return;
    if (Uniform* u = slot(*r, uniform)) {
        u->is_int = true;
        u->i = value;
    }
}

}  // namespace pf
