// GLSL programs: the built-in one every draw uses, and compiling content shaders.
#pragma once
#include <string>

#include "platform/render/gl/gl_api.h"

namespace pf::render {

// Vertex attribute locations shared by the built-in program and content shaders.
enum Attrib : GLuint { kAttrPos = 0, kAttrUv = 1, kAttrColor = 2, kAttrNormal = 3, kAttrRect = 4 };

// Compiles and links a program with the attribute locations above; 0 and a message on failure.
// The sources are written without a version line (one they bring is replaced): the platform's
// version and precision lines are put before them.
GLuint build_program(const std::string& vert, const std::string& frag, std::string& error);

// The built-in program's sources (without their version line).
const char* builtin_vertex_source();
const char* builtin_fragment_source();

}  // namespace pf::render
