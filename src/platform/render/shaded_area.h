// What a frame asks the GPU to shade: the window pixels its triangles cover, counted draw by
// draw (so overdraw counts as often as it happens), each triangle clipped as the GPU clips it.
// A figure for the checks and benches, computed only when they ask for it.
#pragma once
#include "platform/render/device.h"

namespace pf::render {

// The pixels the frame's draws cover, both layers, culled faces left out.
double shaded_pixels(const FrameData& frame);

}  // namespace pf::render
