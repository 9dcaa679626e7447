// 2D and 3D drawing. One immediate-mode interface over a batched renderer: every call appends
// vertices to the current batch, and a change of texture or render state starts a new batch.
// Coordinates are logical: the screen is W x H (see window.h), y grows downward in 2D.
#pragma once
#include <string_view>

#include "platform/types.h"

namespace pf {

// ---- Images ----------------------------------------------------------------------------------
// Images come from the data folder's sprite manifest. Frame numbers wrap (taken modulo the
// frame count, negative ones too). An unknown name logs once and yields kNone, which draws nothing.
ImageId image(std::string_view name);
int image_frames(ImageId img);
// Loads an image's pixels now instead of at its first draw, so that a screen can take the cost
// while it is created rather than in the middle of its animation.
void image_preload(ImageId img);
double image_width(ImageId img);   // one frame
double image_height(ImageId img);
double image_xorigin(ImageId img);
double image_yorigin(ImageId img);

enum class Blend { Normal, Add };
void set_blend(Blend b);
Blend blend();

// Image frame at (x, y) placed by its origin, scaled, rotated counterclockwise by `angle`
// degrees about the origin, tinted and with an alpha (clamped to 0..1).
void draw_image(ImageId img, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, Rgb tint = kWhite, double alpha = 1);
// The region (left, top, w, h) of a frame, in the frame's pixels, drawn with its top-left at (x, y).
void draw_image_part(ImageId img, double frame, double left, double top, double w, double h, double x,
                     double y, double xscale = 1, double yscale = 1, Rgb tint = kWhite, double alpha = 1);
// A frame stretched over the rectangle from (x, y), w wide and h high (origin ignored).
void draw_image_stretched(ImageId img, double frame, double x, double y, double w, double h,
                          Rgb tint = kWhite, double alpha = 1);

// ---- Triangle strips ---------------------------------------------------------------------------
// A textured triangle strip over one image frame (kNone: untextured white). In 2D the z, normal
// and lighting are unused; in 3D mode every field counts.
void strip_begin(ImageId img, double frame);
void strip_vertex(double x, double y, double u, double v, Rgb color = kWhite, double alpha = 1);
void strip_vertex3d(double x, double y, double z, double nx, double ny, double nz, double u, double v,
                    Rgb color = kWhite, double alpha = 1);
void strip_end();

// ---- Text --------------------------------------------------------------------------------------
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// The current drawing state, shared by everything drawn and kept from frame to frame.
void set_font(FontId f);
FontId font();
void set_color(Rgb c);
Rgb color();
void set_alpha(double a);  // clamped to 0..1
double alpha();
void set_halign(HAlign h);
void set_valign(VAlign v);
HAlign halign();
VAlign valign();

// UTF-8 text in the current font, colour, alpha and alignment; "#" breaks a line.
void draw_text(double x, double y, std::string_view text);
// The same, scaled and rotated (degrees, counterclockwise) about (x, y).
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double angle);
// Width of the widest line and height of all lines of a text in the current font, in pixels.
double text_width(std::string_view text);
double text_height(std::string_view text);

// ---- Screen background -------------------------------------------------------------------------
// The picture drawn under everything of the current screen, stretched over the logical screen.
void set_background(ImageId img, double alpha);
void set_background_alpha(double alpha);

// ---- 3D ----------------------------------------------------------------------------------------
// 3D mode: a depth buffer, and the projection and render states below. Outside it drawing is 2D:
// an orthographic projection of the logical screen, no depth, no lighting, no fog.
// Entering 3D mode switches the depth test and depth writes on; the other states are kept.
void mode3d_begin();
void mode3d_end();
bool mode3d();

// Perspective from `eye` toward `target` with `up`; vertical field of view in degrees.
void set_projection_perspective(Vec3 eye, Vec3 target, Vec3 up, double fov_y, double aspect, double znear,
                                double zfar);
// Orthographic projection of the rectangle (x, y, w, h), rotated by `angle` degrees; y grows down.
void set_projection_ortho(double x, double y, double w, double h, double angle);

void set_depth_test(bool on);
void set_depth_write(bool on);
// Back faces are those whose corners run counterclockwise on screen. Only strips drawn in 3D
// mode are culled: images and text never are, whatever their scales.
void set_culling(bool on);
// Lit colour = colour x min(ambient + light colour x max(0, n . -direction), 1) with n the
// vertex normal (normalised) and an ambient of 0.5, so surfaces turned away are not black.
void set_lighting(bool on);
void set_light_directional(Vec3 direction, Rgb color);  // light 0, travelling along `direction`
// Flat: each triangle of a strip takes the light of its last corner.
void set_flat_shading(bool on);
// Linear fog by the distance from the eye: none up to `start`, all of `color` from `end` on.
void set_fog(bool on, Rgb color, double start, double end);
void set_texture_repeat(bool on);  // off: texture coordinates are clamped

// ---- Shader pass -------------------------------------------------------------------------------
// A named shader from the data folder's shaders/ (NAME.vert, NAME.frag). While it is set, every
// draw goes through it; uniforms apply to the draws that follow. kNone / "" switches back.
bool shader_set(std::string_view name);
void shader_reset();
void shader_uniform_f(std::string_view uniform, const float* values, int count);
void shader_uniform_i(std::string_view uniform, int value);

// ---- Frame statistics --------------------------------------------------------------------------
// Draw calls (batches) submitted in the last finished frame.
int last_frame_batches();
// Vertices built in the last finished frame (six to a sprite).
int last_frame_vertices();
// The window pixels the last finished frame's draws covered, overdraw counted; measured only
// while asked for (it costs a pass over the frame's triangles), 0 otherwise.
void measure_shaded_pixels(bool on);
double last_frame_shaded_pixels();

}  // namespace pf
