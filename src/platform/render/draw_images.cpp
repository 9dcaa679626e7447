// Images, strips, the drawing state and the screen background.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw.h"
#include "platform/render/renderer.h"

namespace pf {
using namespace render;

namespace {

// The texture-space corners of a quad over the region (x, y, w, h) of a frame, in frame pixels.
void region_uv(const ImageInfo& info, const FrameRegion& reg, double x, double y, double w, double h,
               float uv[4][2]) {
    // The rectangle of the region holds the frame's left, top, width and height in texture
    // coordinates, so a pixel position becomes a fraction of the frame first. With a frame 64 wide
    // lying at u 0.5 with width 0.25, a part at x 16 and w 32 runs from 0.5625 to 0.6875.
    const float u0 = reg.rect[0] + float(x / info.frame_w) * reg.rect[2];
    const float v0 = reg.rect[1] + float(y / info.frame_h) * reg.rect[3];
    const float u1 = reg.rect[0] + float((x + w) / info.frame_w) * reg.rect[2];
    const float v1 = reg.rect[1] + float((y + h) / info.frame_h) * reg.rect[3];
    // The corners go top left, top right, bottom left, bottom right. box and the loop in
    // draw_image use the same order, and the two arrays are paired by index.
    const float c[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    for (int i = 0; i < 4; ++i) uv[i][0] = c[i][0], uv[i][1] = c[i][1];
}

// An axis-aligned quad from (x0, y0) to (x1, y1).
void box(float pos[4][2], double x0, double y0, double x1, double y1) {
    // The corners are not sorted. A negative size puts x1 left of x0 while the texture corners
    // keep their order, which mirrors the picture.
    const float c[4][2] = {{float(x0), float(y0)}, {float(x1), float(y0)}, {float(x0), float(y1)}, {float(x1), float(y1)}};
    for (int i = 0; i < 4; ++i) pos[i][0] = c[i][0], pos[i][1] = c[i][1];
}

}  // namespace

namespace render {
// Draws a whole frame into a rectangle, ignoring the image's origin. It writes nothing to the draw
// log: draw_image_stretched and frame_begin share it, and each records its own kind of call first.
void emit_stretched(Renderer& r, ImageId img, double frame, double x, double y, double w, double h, Rgb tint,
                    double alpha) {
    FrameRegion reg;
    // The alpha test comes first, so an invisible draw never asks for the region. The image info
    // may be dereferenced below only because image_region has succeeded.
    if (clamp_alpha(alpha) <= 0 || !image_region(r, img, frame, reg)) return;
    const ImageInfo& info = *r.images.get(img);
    float pos[4][2], uv[4][2];
    box(pos, x, y, x + w, y + h);
    region_uv(info, reg, 0, 0, info.frame_w, info.frame_h, uv);
    emit_quad(r, current_key(r, reg.texture, false), pos, uv, reg.rect, tint, alpha);
}
}  // namespace render

ImageId image(std::string_view name) {
    Renderer* r = renderer();
    return r ? r->images.find(name) : kNone;
}
// Asks for the region of frame 0 and throws the answer away; the call is made only for what
// image_region does on the way.
void image_preload(ImageId img) {
    Renderer* r = renderer();
    FrameRegion reg;
    if (r) image_region(*r, img, 0, reg);
}

// An unknown image and a missing renderer both give 0, here and in the size and origin getters
// below, so a caller that divides by a size has to check it.
int image_frames(ImageId img) {
    const Renderer* r = renderer();
    const ImageInfo* i = r ? r->images.get(img) : nullptr;
    return i ? i->frames : 0;
}
double image_width(ImageId img) {
    const Renderer* r = renderer();
    const ImageInfo* i = r ? r->images.get(img) : nullptr;
    return i ? i->frame_w : 0;
}
double image_height(ImageId img) {
    const Renderer* r = renderer();
    const ImageInfo* i = r ? r->images.get(img) : nullptr;
    return i ? i->frame_h : 0;
}
double image_xorigin(ImageId img) {
    const Renderer* r = renderer();
    const ImageInfo* i = r ? r->images.get(img) : nullptr;
    return i ? i->xorigin : 0;
}
double image_yorigin(ImageId img) {
    const Renderer* r = renderer();
    const ImageInfo* i = r ? r->images.get(img) : nullptr;
    return i ? i->yorigin : 0;
}

// Drawing state lives in the renderer and stays until it is set again. With no renderer the
// setters drop the value and the getters answer with fixed defaults.
void set_blend(Blend b) {
    if (Renderer* r = renderer()) r->draw.blend = b;
}
Blend blend() {
    const Renderer* r = renderer();
    return r ? r->draw.blend : Blend::Normal;
}

// Places the image's origin at (x, y) and scales and turns the frame about that point.
void draw_image(ImageId img, double frame, double x, double y, double xscale, double yscale, double angle, Rgb tint,
                double alpha) {
    Renderer* r = renderer();
    if (!r) return;
    // Recording comes before the visibility test, so the log also holds calls that put nothing on
    // the screen, such as one with alpha 0.
    if (r->recording) {
        DrawCall c = make_call(*r, DrawCall::Kind::Image, img, frame);
        c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale, c.angle = angle;
        c.color = tint, c.alpha = clamp_alpha(alpha);
        record(*r, std::move(c));
    }
    FrameRegion reg;
    if (clamp_alpha(alpha) <= 0 || !image_region(*r, img, frame, reg)) return;
    const ImageInfo& info = *r->images.get(img);
    // Edges are measured from the origin and scaled before turning. A frame 32 wide with its
    // origin at 8 and a scale of 2 reaches from -16 to 48.
    const double lx[2] = {-info.xorigin * xscale, (info.frame_w - info.xorigin) * xscale};
    const double ly[2] = {-info.yorigin * yscale, (info.frame_h - info.yorigin) * yscale};
    // Counterclockwise as seen on a screen whose y grows downward.
    float cs = 1, sn = 0;
    // An unturned image keeps cosine 1 and sine 0 exactly, so no rounding from the trigonometry
    // shifts its edges.
    if (angle != 0) {
        const float rad = float(angle * (std::numbers::pi / 180.0));
        cs = std::cos(rad), sn = std::sin(rad);
    }
    float pos[4][2];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the index picks left or right and bit 1 top or bottom, which gives the corner
        // order of region_uv.
        const float px = float(lx[i & 1]), py = float(ly[i >> 1]);
        // At 90 degrees the cosine is about 0 and the sine 1, so a corner 10 to the right of the
        // origin lands 10 above it.
        pos[i][0] = float(x) + px * cs + py * sn;
        pos[i][1] = float(y) - px * sn + py * cs;
    }
    float uv[4][2];
    region_uv(info, reg, 0, 0, info.frame_w, info.frame_h, uv);
    emit_quad(*r, current_key(*r, reg.texture, false), pos, uv, reg.rect, tint, alpha);
}

// Draws a region of a frame with the region's top left corner at (x, y). The image's origin plays
// no part here, unlike in draw_image.
void draw_image_part(ImageId img, double frame, double left, double top, double w, double h, double x, double y,
                     double xscale, double yscale, Rgb tint, double alpha) {
    Renderer* r = renderer();
    if (!r) return;
    if (r->recording) {
        DrawCall c = make_call(*r, DrawCall::Kind::ImagePart, img, frame);
        // The log takes the position and size as the caller gave them, before the cut to the frame
        // below changes them.
        c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale, c.w = w, c.h = h;
        c.color = tint, c.alpha = clamp_alpha(alpha);
        record(*r, std::move(c));
    }
    FrameRegion reg;
    if (clamp_alpha(alpha) <= 0 || !image_region(*r, img, frame, reg)) return;
    const ImageInfo& info = *r->images.get(img);
    // A region reaching outside the frame is cut to it; what remains keeps its place.
    if (left < 0) x -= left * xscale, w += left, left = 0;
    // The position moves by the scaled overhang before top is zeroed, and the order within the
    // statement matters. With top -4, h 20, scale 2 and y 100, y becomes 108, h 16 and top 0.
    if (top < 0) y -= top * yscale, h += top, top = 0;
    // This cut relies on left being no longer negative. A frame 32 wide with left 24 and w 16
    // leaves 8.
    w = std::min(w, info.frame_w - left);
    h = std::min(h, info.frame_h - top);
    // A region wholly outside the frame ends up with a size of zero or less and draws nothing.
    if (w <= 0 || h <= 0) return;
    float pos[4][2], uv[4][2];
    box(pos, x, y, x + w * xscale, y + h * yscale);
    region_uv(info, reg, left, top, w, h, uv);
    emit_quad(*r, current_key(*r, reg.texture, false), pos, uv, reg.rect, tint, alpha);
}

void draw_image_stretched(ImageId img, double frame, double x, double y, double w, double h, Rgb tint,
                          double alpha) {
    Renderer* r = renderer();
    if (!r) return;
    if (r->recording) {
        DrawCall c = make_call(*r, DrawCall::Kind::ImageStretched, img, frame);
        c.x = x, c.y = y, c.w = w, c.h = h, c.color = tint, c.alpha = clamp_alpha(alpha);
        record(*r, std::move(c));
    }
    emit_stretched(*r, img, frame, x, y, w, h, tint, alpha);
}

// Starts collecting a strip; strip_vertex3d adds to it and strip_end draws it. Beginning again
// while a strip is open discards the vertices gathered so far. The region is looked up here
// because each vertex needs it to turn its u and v into texture coordinates.
void strip_begin(ImageId img, double frame) {
    Renderer* r = renderer();
    if (!r) return;
    r->strip_open = true;
    r->strip.clear();
    r->strip_image = img;
    r->strip_frame = frame;
    // A strip without an image counts as drawable and uses a default region.
    if (img == kNone) {
        r->strip_region = FrameRegion{};
        r->strip_drawable = true;
    } else {
        // A failed lookup does not stop the strip: its vertices are still gathered so that
        // strip_end can record them, and only the drawing is skipped.
        r->strip_drawable = image_region(*r, img, frame, r->strip_region);
    }
}

void strip_vertex3d(double x, double y, double z, double nx, double ny, double nz, double u, double v, Rgb color,
                    double alpha) {
    Renderer* r = renderer();
    // Vertices given outside strip_begin and strip_end are ignored.
    if (!r || !r->strip_open) return;
    const float* rect = r->strip_region.rect;
    // Here u and v are fractions of the frame, not pixels: 0.5 is its middle. In a region at 0.25
    // with width 0.5, that gives 0.5 in the texture.
    r->strip.push_back({float(x), float(y), float(z), float(nx), float(ny), float(nz),
                        rect[0] + float(u) * rect[2], rect[1] + float(v) * rect[3],
                        {channel_byte(color.r), channel_byte(color.g), channel_byte(color.b), alpha_byte(alpha)}});
}

void strip_vertex(double x, double y, double u, double v, Rgb color, double alpha) {
    // A flat vertex lies at z 0 with its normal along negative z, towards the viewer in the
    // left-handed field.
    strip_vertex3d(x, y, 0, 0, 0, -1, u, v, color, alpha);
}

void strip_end() {
    Renderer* r = renderer();
    if (!r || !r->strip_open) return;
    // The strip is closed before any early return, so stray vertices after this call are ignored
    // even when nothing was drawn.
    r->strip_open = false;
    const auto& s = r->strip;
    if (r->recording) {
        DrawCall c = make_call(*r, DrawCall::Kind::Strip, r->strip_image, r->strip_frame);
        c.vertices.reserve(s.size());
        for (const StripVertex& v : s) c.vertices.push_back({v.x, v.y, v.z});
        record(*r, std::move(c));
    }
    // This test also protects the subtraction below, which is unsigned and would wrap for fewer
    // than two vertices.
    if (!r->strip_drawable || s.size() < 3) return;
    // Triangle k of a strip is (k, k+1, k+2), its odd ones turned so that every triangle keeps
    // the winding of the first; the last corner leads, as in a GL strip (flat shading).
    const auto n = std::uint32_t(s.size() - 2);
    // The key is taken now, so the whole strip is drawn with the state in force at its end. Five
    // vertices make three triangles, and the loop fills exactly the nine places asked for.
    Vertex* out = r->batcher.append(current_key(*r, r->strip_region.texture, true), n * 3);
    const float* rect = r->strip_region.rect;
    for (std::uint32_t k = 0; k < n; ++k) {
        // Triangle 0 is (0, 1, 2) and triangle 1 is (2, 1, 3): swapping the first two corners
        // restores the winding and leaves the last one in place.
        const std::uint32_t idx[3] = {k % 2 ? k + 1 : k, k % 2 ? k : k + 1, k + 2};
        for (int j = 0; j < 3; ++j) {
            const StripVertex& v = s[idx[j]];
            *out++ = Vertex{v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v, {rect[0], rect[1], rect[2], rect[3]},
                            {v.color[0], v.color[1], v.color[2], v.color[3]}};
        }
    }
}

void set_font(FontId f) {
    if (Renderer* r = renderer()) r->draw.font = f;
}
FontId font() {
    const Renderer* r = renderer();
    return r ? r->draw.font : kNone;
}
void set_color(Rgb c) {
    if (Renderer* r = renderer()) r->draw.color = c;
}
Rgb color() {
    const Renderer* r = renderer();
    return r ? r->draw.color : kWhite;
}
void set_alpha(double a) {
    // The value is clamped when stored, so alpha() may return something other than what was passed
    // in.
    if (Renderer* r = renderer()) r->draw.alpha = clamp_alpha(a);
}
double alpha() {
    const Renderer* r = renderer();
    return r ? r->draw.alpha : 1;
}
void set_halign(HAlign h) {
    if (Renderer* r = renderer()) r->draw.halign = h;
}
void set_valign(VAlign v) {
    if (Renderer* r = renderer()) r->draw.valign = v;
}
HAlign halign() {
    const Renderer* r = renderer();
    return r ? r->draw.halign : HAlign::Left;
}
VAlign valign() {
    const Renderer* r = renderer();
    return r ? r->draw.valign : VAlign::Top;
}

// Only stores the choice: frame_begin draws the background, so a change made during a frame shows
// from the next one. Passing kNone turns it off.
void set_background(ImageId img, double alpha) {
    if (Renderer* r = renderer()) r->background = img, r->background_alpha = alpha;
}
void set_background_alpha(double alpha) {
    if (Renderer* r = renderer()) r->background_alpha = alpha;
}

}  // namespace pf
