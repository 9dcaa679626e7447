// GLSL programs: the built-in one every draw uses, and compiling content shaders.
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace pf::render {

// Vertex attribute locations shared by the built-in program and content shaders.
enum Attrib : GLuint { kAttrPos = 0, kAttrUv = 1, kAttrColor = 2, kAttrNormal = 3, kAttrRect = 4 };

// Compiles and links a program with the attribute locations above; 0 and a message on failure.
GLuint build_program(const std::string& vert, const std::string& frag, std::string& error);

// The built-in program's sources.
const char* builtin_vertex_source();
const char* builtin_fragment_source();

}  // namespace pf::render
