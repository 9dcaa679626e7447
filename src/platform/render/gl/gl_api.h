// The GL entry points the devices call: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2
// (OpenGL ES 3.0) through emscripten's headers in the browser. The renderer keeps to what both
// have; the shaders' first lines, which differ, are chosen here.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace pf::render {

#ifdef __EMSCRIPTEN__
// GLSL ES 3.00 has no default float precision in fragment shaders.
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace pf::render
