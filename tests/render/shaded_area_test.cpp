// The pixels a frame shades, as the checks measure it: every draw's covered window pixels,
// overdraw counted, clipped where the GPU clips and culled faces left out.
#include <cmath>

#include "render_fixture.h"

using namespace pf;

namespace {

// A square of side 2 facing the eye at depth z, as a strip; `mirrored` turns it the other way.
void square_at(double z, bool mirrored = false) {
    const double s = mirrored ? -1 : 1;
    strip_begin(kNone, 0);
    strip_vertex3d(-s, 1, z, 0, 0, -1, 0, 0);
    strip_vertex3d(s, 1, z, 0, 0, -1, 1, 0);
    strip_vertex3d(-s, -1, z, 0, 0, -1, 0, 1);
    strip_vertex3d(s, -1, z, 0, 0, -1, 1, 1);
    strip_end();
}

// The eye at the origin looking along +z, 90 degrees high at 16:9: a square of side 2 at depth
// 5 covers 0.2 of the screen's height, 216 x 216 pixels at 1920 x 1080.
void look_ahead() {
    set_projection_perspective({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 90, 16.0 / 9, 0.5, 100);
}

double shaded_after_frame() {
    render::frame_end();
    return last_frame_shaded_pixels();
}

}  // namespace

TEST_F(RenderTest, ShadedPixelsCountEveryDrawsAreaAtTheWindowsScale) {
    struct Case {
        int window_w, window_h;
        double per_rect;  // a 100 x 100 logical rectangle, in window pixels
    };
    // The logical screen letterboxed: 1:1, wider (bars at the sides), half the size.
    for (const Case c : {Case{1920, 1080, 10000}, Case{2400, 1080, 10000}, Case{960, 540, 2500}}) {
        render::set_window_size(c.window_w, c.window_h);
        measure_shaded_pixels(true);
        render::frame_begin();
        draw_image_stretched(dot, 0, 100, 100, 100, 100);
        draw_image_stretched(dot, 0, 150, 150, 100, 100);  // overlapping: shaded twice
        draw_image_stretched(dot, 0, 1870, 500, 100, 100);  // half off the screen's right edge
        render::overlay_begin();
        draw_image_stretched(dot, 0, 500, 500, 100, 100);
        EXPECT_NEAR(shaded_after_frame(), c.per_rect * 3.5, 1e-6 * c.per_rect) << c.window_w << " x " << c.window_h;
    }
}

TEST_F(RenderTest, ShadedPixelsClipAtTheEyeAndLeaveCulledFacesOut) {
    measure_shaded_pixels(true);
    const double square = 216.0 * 216.0;
    render::frame_begin();
    mode3d_begin();
    look_ahead();
    square_at(5);
    EXPECT_NEAR(shaded_after_frame(), square, 1);

    render::frame_begin();
    mode3d_begin();
    look_ahead();
    square_at(-5);  // behind the eye
    EXPECT_EQ(shaded_after_frame(), 0);

    // A square reaching from behind the eye to far ahead: only what lies ahead of the near
    // plane is shaded, and that is less than the screen.
    render::frame_begin();
    mode3d_begin();
    look_ahead();
    strip_begin(kNone, 0);
    strip_vertex3d(-1, -1, -5, 0, 1, 0, 0, 0);
    strip_vertex3d(1, -1, -5, 0, 1, 0, 1, 0);
    strip_vertex3d(-1, -1, 50, 0, 1, 0, 0, 1);
    strip_vertex3d(1, -1, 50, 0, 1, 0, 1, 1);
    strip_end();
    const double floor = shaded_after_frame();
    EXPECT_GT(floor, 0);
    EXPECT_LT(floor, 1920.0 * 1080);

    // With culling, of a square and its mirror exactly one is shaded.
    render::frame_begin();
    mode3d_begin();
    look_ahead();
    set_culling(true);
    square_at(5);
    square_at(5, true);
    EXPECT_NEAR(shaded_after_frame(), square, 1);
}

TEST_F(RenderTest, ShadedPixelsAreMeasuredOnlyWhenAskedFor) {
    render::frame_begin();
    draw_image_stretched(dot, 0, 0, 0, 1920, 1080);
    EXPECT_EQ(shaded_after_frame(), 0);
    measure_shaded_pixels(true);
    render::frame_begin();
    draw_image_stretched(dot, 0, 0, 0, 1920, 1080);
    EXPECT_NEAR(shaded_after_frame(), 1920.0 * 1080, 1);
}
