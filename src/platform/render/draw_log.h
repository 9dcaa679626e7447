// The record of one frame's draw calls, as the game made them, for screen tests.
#pragma once
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/types.h"

namespace pf::render {

struct DrawCall {
    enum class Kind { Image, ImagePart, ImageStretched, Strip, Text, Background, Shader } kind;
    std::string image;  // image name ("" for none)
    int frame = 0;      // after wrapping
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    double w = 0, h = 0;  // stretched and part draws
    Rgb color = kWhite;   // tint, or text colour
    double alpha = 1;     // clamped
    Blend blend = Blend::Normal;
    bool overlay = false;  // drawn in the overlay layer
    bool in3d = false;     // drawn in the world layer while 3D mode was on
    std::string text;      // text draws; shader name for Shader
    int font = kNone;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    std::vector<Vec3> vertices;  // strips
};

using DrawLog = std::vector<DrawCall>;

// Turns recording on or off (headless turns it on); the log holds the last finished frame.
void set_recording(bool on);
const DrawLog& last_frame_log();

}  // namespace pf::render
