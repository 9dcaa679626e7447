// The OpenGL 3.3 core device; needs a current context.
#pragma once
#include <memory>
#include <string>

#include "platform/render/device.h"

namespace pf::render {

// Null, with the reason, when the context is older than 3.3 or the built-in program fails.
std::unique_ptr<Device> make_gl_device(std::string& error);

}  // namespace pf::render
