#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/render/renderer.h"

using namespace pf;
namespace render = pf::render;

namespace {

// Corners go in zigzag order with texture coordinates from 0 to 1, which span the chosen frame and
// not the whole sheet.
void rect_strip(ImageId img, double frame, double x0, double y0, double x1, double y1) {
    strip_begin(img, frame);
    strip_vertex(x0, y0, 0, 0);
    strip_vertex(x1, y0, 1, 0);
    strip_vertex(x0, y1, 0, 1);
    strip_vertex(x1, y1, 1, 1);
    strip_end();
}

// A square facing the eye (which looks along +z) in the plane z, corners clockwise as seen.
void square3d(double cx, double cy, double z, double half, Rgb c, Vec3 n = {0, 0, -1}, bool reversed = false) {
    const double xs[2] = {cx - half, cx + half};
    strip_begin(kNone, 0);
    for (int k = 0; k < 4; ++k) {
        // Swapping left and right in both rows keeps the square's place but turns its winding
        // round, so with culling on it counts as seen from behind. The normal is left as given.
        const int col = (k & 1) ^ (reversed ? 1 : 0);
        strip_vertex3d(xs[col], k < 2 ? cy + half : cy - half, z, n.x, n.y, n.z, 0, 0, c, 1);
    }
    strip_end();
}

// A content shader's vertex stage: the logical screen's positions through u_mvp, and the
// texture coordinates.
constexpr const char* kProbeVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec2 a_pos;\nlayout(location = 1) in vec2 a_uv;\n"
    "layout(location = 2) in vec4 a_color;\nuniform mat4 u_mvp;\nout vec2 v_uv;\n"
    "void main() { gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0); v_uv = a_uv; }\n";

const Vec3 kEye{0, 0, -10}, kTarget{0, 0, 0}, kUp{0, 1, 0};
constexpr double kFov = 60, kAspect = 16.0 / 9;

// Eye, target, angle and the range 1 to 100 must stay the same as in project(), or the 3D samples
// miss their squares.
void camera() {
    set_projection_perspective(kEye, kTarget, kUp, kFov, kAspect, 1, 100);
}

}  // namespace

class GlDraw : public GlTest {
protected:
    // Window pixel of a point of the 3D scene under camera().
    std::pair<int, int> project(double x, double y, double z) const {
        // Left-handed matrices, since the eye at z = -10 looks towards growing z, with clip depth
        // from -1 to 1 as OpenGL has it.
        const glm::mat4 m = glm::perspectiveLH_NO(glm::radians(float(kFov)), float(kAspect), 1.0f, 100.0f) *
                            glm::lookAtLH(glm::vec3(0, 0, -10), glm::vec3(0), glm::vec3(0, 1, 0));
        const glm::vec4 c = m * glm::vec4(float(x), float(y), float(z), 1.0f);
        // After the division by w, both axes run from -1 to 1. Clip y points up while pixel rows
        // count down, hence the minus. The point must lie in front of the eye.
        return {int((c.x / c.w * 0.5f + 0.5f) * read_w_), int((0.5f - c.y / c.w * 0.5f) * read_h_)};
    }
    Px at3d(double x, double y, double z) const {
        const auto [px, py] = project(x, y, z);
        return at(px, py);
    }
};

TEST_F(GlDraw, NormalAndAdditiveBlending) {
    render::frame_begin();
    draw_image(white, 0, 0, 0, 400, 400, 0, Rgb{255, 0, 0});
    draw_image(white, 0, 400, 0, 400, 400, 0, Rgb{255, 0, 0});
    draw_image(half, 0, 400, 0, 400, 400);  // half-transparent white over red
    set_blend(Blend::Add);
    // Additive blending weighs the source by its alpha: 255 * 0.5 onto black gives 128.
    draw_image(white, 0, 800, 0, 400, 400, 0, Rgb{255, 0, 0}, 0.5);
    set_blend(Blend::Normal);
    draw_image(white, 0, 1200, 0, 400, 400, 0, Rgb{255, 0, 0});
    set_blend(Blend::Add);
    // Green added over opaque red keeps the red and gives yellow; normal blending would have
    // replaced it.
    draw_image(white, 0, 1200, 0, 400, 400, 0, Rgb{0, 255, 0});
    set_blend(Blend::Normal);
    draw_image(white, 0, 1600, 0, 320, 400, 0, Rgb{0, 0, 255}, 0.5);
    finish();
    EXPECT_PX(at_logical(200, 200), 255, 0, 0, 2);
    EXPECT_PX(at_logical(600, 200), 255, 128, 128, 3);
    EXPECT_PX(at_logical(1000, 200), 128, 0, 0, 3);
    EXPECT_PX(at_logical(1400, 200), 255, 255, 0, 2);
    EXPECT_PX(at_logical(1760, 200), 0, 0, 128, 3);
    EXPECT_PX(at_logical(200, 700), 0, 0, 0, 0);
}

TEST_F(GlDraw, StripsSampleOneFrameWithoutBleeding) {
    render::frame_begin();
    rect_strip(cells, 3, 0, 500, 800, 1000);     // frame 3 wraps to 1: blue
    rect_strip(cells, 0, 1000, 500, 1800, 1000);  // green
    finish();
    EXPECT_PX(at_logical(400, 750), 0, 0, 255, 2);
    // Logical 10 is window column 2, close enough to the edge for filtering to pull in the
    // neighbouring cell if sampling were not held inside the frame.
    EXPECT_PX(at_logical(10, 750), 0, 0, 255, 2);    // the frame's left edge: nothing of green
    EXPECT_PX(at_logical(1790, 750), 0, 255, 0, 2);  // the right edge: nothing of blue
    EXPECT_PX(at_logical(900, 750), 0, 0, 0, 0);
}

TEST_F(GlDraw, TextInLatinKanaAndCjk) {
    std::string font_path = std::string(TESSORIA_DATA_DIR) + "/font.ttf";
    if (!fs::exists(font_path)) font_path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const FontId f = font_add(font_path, 160, false);
    ASSERT_NE(f, kNone) << font_path;
    set_font(f);
    set_color(Rgb{255, 0, 0});
    const char* texts[] = {"Ab", "かな", "漢字"};
    render::frame_begin();
    for (int i = 0; i < 3; ++i) draw_text(100 + 600 * i, 400, texts[i]);
    finish();
    for (int i = 0; i < 3; ++i) {
        int lit = 0, stray = 0;
        // The window has a quarter of the logical size each way, so the text's box is divided by
        // 4.
        const int x0 = (100 + 600 * i) / 4, x1 = x0 + int(text_width(texts[i]) / 4);
        const int y0 = 400 / 4, y1 = y0 + int(text_height(texts[i]) / 4);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Px p = at(x, y);
                lit += p.r > 128;
                // Pure red text on black can have no green or blue, even on smoothed edges, so
                // such a pixel would mean wrong colour handling.
                stray += p.g > 8 || p.b > 8;
            }
        EXPECT_GT(lit, 60) << texts[i];
        EXPECT_EQ(stray, 0) << texts[i];
    }
    EXPECT_PX(at(5, 5), 0, 0, 0, 0);
    EXPECT_PX(at(240, 250), 0, 0, 0, 0);
}

TEST_F(GlDraw, DepthLetsTheNearStripHideTheFarOne) {
    render::frame_begin();
    mode3d_begin();
    camera();
    set_depth_test(true);
    set_depth_write(true);
    set_culling(true);
    square3d(0, 0, 0, 2, Rgb{0, 255, 0});
    square3d(0, 0, 10, 20, Rgb{255, 0, 0});                      // farther, drawn later
    // It covers the same part of the view as the green square, 1 / 5 against 2 / 10, so without
    // culling it would hide the green completely.
    square3d(0, 0, -5, 1, Rgb{0, 0, 255}, {0, 0, -1}, true);     // nearest, but its back is seen
    mode3d_end();
    finish();
    EXPECT_PX(at3d(0, 0, 0), 0, 255, 0, 2);
    // Seen from the eye, x 6 at distance 20 is a slope of 0.3, outside the 0.2 the green square
    // reaches, so red shows here.
    EXPECT_PX(at3d(6, 0, 10), 255, 0, 0, 2);
}

TEST_F(GlDraw, FogDarkensWithDistanceAndLightKeepsAnAmbient) {
    render::frame_begin();
    mode3d_begin();
    camera();
    set_fog(true, kBlack, 10, 30);
    square3d(-3, 0, 0, 1, kWhite);
    square3d(7, 0, 10, 2, kWhite);
    finish();
    auto expected = [](double x, double y, double z) {
        // Distance is measured from the eye to the point, not along the view axis. The far square
        // is at sqrt(49 + 400) = 21.2, which leaves about 112; plain depth 20 would leave 127.5,
        // outside the tolerance of 8.
        const double d = std::sqrt(x * x + y * y + (z + 10) * (z + 10));
        return 255 * std::clamp((30 - d) / 20, 0.0, 1.0);
    };
    const Px near = at3d(-3, 0, 0), far = at3d(7, 0, 10);
    EXPECT_NEAR(near.r, expected(-3, 0, 0), 8);
    EXPECT_NEAR(far.r, expected(7, 0, 10), 8);
    EXPECT_LT(far.r, near.r - 60);

    // 3D mode and the camera carry over from the first frame, as mode3d_end comes only after the
    // second frame's squares.
    render::frame_begin();
    // Left on, the fog would dim the lit square to about 249 and fail the check for full white.
    set_fog(false, kBlack, 0, 1);
    set_lighting(true);
    set_light_directional({0, 0, 100}, kWhite);  // travelling away from the eye
    square3d(-3, 0, 0, 1, kWhite);               // faces the light's source: full
    // The normal is at a right angle to the light, so the directed part is zero.
    square3d(3, 0, 0, 1, kWhite, {0, 1, 0});     // edge-on to the light: the ambient alone
    mode3d_end();
    finish();
    EXPECT_PX(at3d(-3, 0, 0), 255, 255, 255, 2);
    const int ambient = static_cast<int>(std::lround(255 * render::kAmbient));
    EXPECT_PX(at3d(3, 0, 0), ambient, ambient, ambient, 3);
}

TEST_F(GlDraw, LetterboxBarsStayBlackAndTheOverlayReachesOverThem) {
    render::shutdown();
    ASSERT_TRUE(render::init_gl(1920, 1440, kWindowW, kWindowH));  // 4:3 screen, 16:9 window
    // The renderer was restarted with another logical size, so the image is looked up afresh.
    const ImageId w = image("white");
    render::frame_begin();
    draw_image(w, 0, -1000, -1000, 5000, 5000);  // reaches far past the screen
    finish();
    // The screen is 360 x 270 window pixels from x 60.
    EXPECT_PX(at(30, 135), 0, 0, 0, 0);
    EXPECT_PX(at(450, 135), 0, 0, 0, 0);
    EXPECT_PX(at(62, 135), 255, 255, 255, 0);
    EXPECT_PX(at(417, 135), 255, 255, 255, 0);
    double lx, ly;
    // The scale is 270 / 1440 = 0.1875, which makes the screen 1920 * 0.1875 = 360 wide and leaves
    // 60 on each side.
    render::window_to_logical(60, 0, lx, ly);
    EXPECT_NEAR(lx, 0, 1e-9);
    render::window_to_logical(420, 270, lx, ly);
    EXPECT_NEAR(lx, 1920, 1e-9);
    EXPECT_NEAR(ly, 1440, 1e-9);

    // The overlay keeps the screen's coordinates but is not clipped: a fade from the screen's
    // corner covers the right bar, one from the window's corner covers everything.
    render::frame_begin();
    render::overlay_begin();
    draw_image(w, 0, 0, 0, 1920 * 100, 1440 * 100, 0, Rgb{0, 0, 255});
    finish();
    // The draw starts at the screen's left edge, window column 60, so the left bar is not reached.
    EXPECT_PX(at(30, 135), 0, 0, 0, 0);
    EXPECT_PX(at(62, 2), 0, 0, 255, 0);
    EXPECT_PX(at(470, 260), 0, 0, 255, 0);
    // The window's corner lies on the left bar, at logical x -60 / 0.1875 = -320. Starting there
    // covers both bars.
    render::window_to_logical(0, 0, lx, ly);
    render::frame_begin();
    render::overlay_begin();
    draw_image(w, 0, lx, ly, 1920 * 100, 1440 * 100, 0, Rgb{0, 0, 255});
    finish();
    EXPECT_PX(at(0, 0), 0, 0, 255, 0);
    EXPECT_PX(at(30, 135), 0, 0, 255, 0);
}

TEST_F(GlDraw, CorruptImageDrawsNothing) {
    const ImageId bad = image("corrupt");
    // The image has an id and a size although its pixels cannot be read; the failure shows when it
    // is drawn.
    ASSERT_NE(bad, kNone);
    EXPECT_EQ(image_width(bad), 8);
    render::frame_begin();
    draw_image_stretched(bad, 0, 0, 0, 1920, 1080);
    // Drawn after the failed one, to show that the rest of the frame goes on.
    draw_image(white, 0, 0, 0, 100, 100);
    finish();
    EXPECT_PX(at_logical(1000, 500), 0, 0, 0, 0);
    EXPECT_PX(at_logical(50, 50), 255, 255, 255, 0);
}

TEST_F(GlDraw, ContentShaderGetsItsUniformsAndTexture) {
    std::ofstream(dir_ / "shaders/probe.vert") << kProbeVertex;
    std::ofstream(dir_ / "shaders/probe.frag")
        << "#version 330 core\nin vec2 v_uv;\nuniform sampler2D u_tex;\nuniform float vTime;\n"
           "uniform int fCount;\nout vec4 o_color;\n"
           "void main() { o_color = vec4(vTime / 255.0, float(fCount) / 255.0, texture(u_tex, v_uv).b, 1.0); }\n";
    std::ofstream(dir_ / "shaders/broken.vert") << "#version 330 core\nvoid main() { oops }\n";
    std::ofstream(dir_ / "shaders/broken.frag") << "#version 330 core\nvoid main() {}\n";
    render::frame_begin();
    ASSERT_TRUE(shader_set("probe"));
    const float time = 200;
    shader_uniform_f("vTime", &time, 1);
    shader_uniform_i("fCount", 100);
    draw_image_stretched(cells, 1, 0, 0, 960, 1080);
    shader_reset();
    EXPECT_FALSE(shader_set("broken"));
    draw_image_stretched(white, 0, 960, 0, 960, 1080, Rgb{255, 0, 0});
    finish();
    EXPECT_PX(at_logical(480, 540), 200, 100, 255, 2);
    EXPECT_PX(at_logical(1440, 540), 255, 0, 0, 0);
}

TEST_F(GlDraw, ScreenshotRoundTrips) {
    render::frame_begin();
    draw_image(white, 0, 0, 0, 960, 540, 0, Rgb{10, 200, 30});
    finish();
    const std::string path = (dir_ / "shot.png").string();
    // Saving uses the pixels that finish() read back, so this has to follow it.
    ASSERT_TRUE(render::save_png(path, pixels_, read_w_, read_h_));
    std::vector<std::uint8_t> back;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(render::png_read(path, back, w, h, error)) << error;
    EXPECT_EQ(w, read_w_);
    EXPECT_EQ(h, read_h_);
    // Every byte has to come back unchanged, so neither a row flip nor a channel swap can slip
    // through.
    EXPECT_EQ(back, pixels_);
    EXPECT_PX(at(10, 10), 10, 200, 30, 0);
}

// The device sets only the states that differ from what it set last, and writes each frame's
// vertices into one of a ring of stores: whatever frames came before, a frame draws the same.
TEST_F(GlDraw, AFrameDrawsTheSameWhateverFramesCameBefore) {
    std::ofstream(dir_ / "shaders/probe.vert") << kProbeVertex;
    std::ofstream(dir_ / "shaders/probe.frag")
        << "#version 330 core\nin vec2 v_uv;\nuniform float vTime;\nout vec4 o_color;\n"
           "void main() { o_color = vec4(vTime / 255.0, 0.0, 0.0, 1.0); }\n";
    // Plain drawing: normal and additive images, a shader, a 3D square with no state of its own.
    auto plain = [&](float time) {
        render::frame_begin();
        draw_image(white, 0, 0, 0, 400, 400, 0, Rgb{0, 128, 0});
        set_blend(Blend::Add);
        draw_image(white, 0, 200, 0, 400, 400, 0, Rgb{0, 0, 128});
        set_blend(Blend::Normal);
        ASSERT_TRUE(shader_set("probe"));
        shader_uniform_f("vTime", &time, 1);
        draw_image_stretched(white, 0, 1000, 0, 400, 400);
        shader_reset();
        mode3d_begin();
        camera();
        set_depth_test(false);
        set_depth_write(false);
        square3d(0, -3, 0, 1, Rgb{200, 200, 0});
        square3d(0, -3, 5, 3, Rgb{0, 200, 200});  // farther, drawn later: over the first
        mode3d_end();
        render::overlay_begin();
        draw_image(half, 0, 1500, 600, 300, 300);
        finish();
    };
    // Every state the device has: depth, culling, lighting, flat shading, fog, repeat, additive
    // blending, the shader with another value.
    auto busy = [&] {
        render::frame_begin();
        mode3d_begin();
        camera();
        set_depth_test(true);
        set_depth_write(true);
        set_culling(true);
        set_lighting(true);
        set_flat_shading(true);
        set_fog(true, Rgb{0, 0, 255}, 1, 5);
        set_texture_repeat(true);
        set_blend(Blend::Add);
        square3d(0, 0, -2, 8, kWhite);
        rect_strip(cells, 0, 0, 0, 1920, 1080);
        set_blend(Blend::Normal);
        set_lighting(false);
        set_flat_shading(false);
        set_fog(false, kBlack, 0, 1);
        set_texture_repeat(false);
        set_culling(false);
        mode3d_end();
        ASSERT_TRUE(shader_set("probe"));
        const float other = 20;
        shader_uniform_f("vTime", &other, 1);
        draw_image_stretched(white, 0, 0, 0, 1920, 1080);
        shader_reset();
        finish();
    };
    plain(200);
    const std::vector<std::uint8_t> first = pixels_;
    EXPECT_PX(at_logical(1200, 200), 200, 0, 0, 2);
    EXPECT_PX(at3d(0, -3, 0), 0, 200, 200, 2);
    for (int i = 0; i < 4; ++i) {  // round the whole ring of stores
        busy();
        plain(200);
        EXPECT_EQ(pixels_, first) << "after busy frame " << i;
    }
    // The shader's value changed in the frame before: it is set again.
    plain(100);
    EXPECT_PX(at_logical(1200, 200), 100, 0, 0, 2);
}

TEST_F(GlDraw, AFrameWithMoreVerticesThanTheStoresHoldDrawsThemAll) {
    // 20,000 small squares, 120,000 vertices: far past the stores' first size, in every store.
    for (int frame = 0; frame < 4; ++frame) {
        render::frame_begin();
        for (int i = 0; i < 20000; ++i) {
            const int x = i % 160, y = i / 160;  // 160 x 125 squares of 12 x 8
            draw_image(white, 0, x * 12, y * 8, 12, 8, 0, i == 19999 ? Rgb{255, 0, 0} : Rgb{0, 255, 0});
        }
        finish();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_PX(at_logical(6, 4), 0, 255, 0, 0);
        EXPECT_PX(at_logical(159 * 12 + 6, 124 * 8 + 4), 255, 0, 0, 0);  // the last, red
        EXPECT_PX(at_logical(1000, 1050), 0, 0, 0, 0);                    // below them all
    }
}

// Batches of one image join across draws apart from them, never across one they overlap: the
// later of two overlapping squares stays on top.
TEST_F(GlDraw, DrawsJoinedAcrossOthersKeepWhatIsOnTop) {
    render::frame_begin();
    for (int i = 0; i < 8; ++i)
        draw_image(i % 2 ? white : half, 0, 200 * i, 0, 160, 160, 0, i % 2 ? Rgb{255, 0, 0} : Rgb{0, 255, 0});
    draw_image(white, 0, 80, 0, 160, 160, 0, Rgb{0, 0, 255});  // over the first square, a white one
    draw_image(half, 0, 80, 80, 160, 160, 0, Rgb{0, 255, 0});  // half over that
    finish();
    EXPECT_PX(at_logical(240, 40), 255, 0, 0, 2);    // the second square, red
    EXPECT_PX(at_logical(40, 40), 0, 128, 0, 3);     // the first, half green
    EXPECT_PX(at_logical(120, 40), 0, 0, 255, 2);    // blue over it
    EXPECT_PX(at_logical(120, 120), 0, 128, 127, 3); // half green over the blue
    EXPECT_PX(at_logical(1440, 40), 255, 0, 0, 2);   // the eighth
    EXPECT_EQ(last_frame_batches(), 3);  // half, white (the blue one joins it), half again
}
