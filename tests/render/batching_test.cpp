/*
 * Checks how draws are gathered into batches and what state each batch carries. Tests that only
 * count run a whole frame and read last_frame_batches after frame_end. Tests that look at vertices
 * or batch keys read building() before frame_end, while the frame is still being put together. A
 * draw joins a batch only if texture, state and layer agree and the order of overlapping draws is
 * kept. The last test covers the drawing state itself, which carries over from frame to frame.
 */
#include "render_fixture.h"

using namespace pf;

namespace {
// Draws a square of side 2 at depth 5 from four corners in zigzag order, as a strip needs them. It
// lands in the same place at each call, so two strips differ only in the state set between them.
void quad_strip(ImageId img) {
    strip_begin(img, 0);
    strip_vertex3d(-1, 1, 5, 0, 1, 0, 0, 0);
    strip_vertex3d(1, 1, 5, 0, 1, 0, 1, 0);
    strip_vertex3d(-1, -1, 5, 0, 1, 0, 0, 1);
    strip_vertex3d(1, -1, 5, 0, 1, 0, 1, 1);
    strip_end();
}
}  // namespace

TEST_F(RenderTest, OneImageIsOneBatchWhateverItsFrames) {
    render::frame_begin();
    // Frame, position and angle all change from draw to draw. One batch is possible only if every
    // frame of the card sits in the same texture and the placement goes into the vertices.
    for (int i = 0; i < 1000; ++i) draw_image(card, i, i, i, 1, 1, i);
    render::frame_end();
    EXPECT_EQ(last_frame_batches(), 1);
}

TEST_F(RenderTest, BatchesBreakOnlyWhenTextureOrStateChanges) {
    // The lambdas capture nothing, so they convert to plain function pointers; the images reach
    // them as arguments, card as a and glow as b.
    struct Case {
        const char* what;
        void (*draw)(ImageId a, ImageId b);
        int batches;
    } cases[] = {
        {"alternating blend", [](ImageId a, ImageId) {
             // Each of the ten rounds changes the blend twice before a draw, which gives 20
             // batches from a single image.
             for (int i = 0; i < 10; ++i) {
                 set_blend(Blend::Add);
                 draw_image(a, 0, 0, 0);
                 set_blend(Blend::Normal);
                 draw_image(a, 0, 0, 0);
             }
         }, 20},
        {"alternating images, one over the other", [](ImageId a, ImageId b) {
             // All ten lie on the same spot, so moving a draw into an earlier batch would change
             // which image ends up on top. Each one needs its own batch.
             for (int i = 0; i < 10; ++i) draw_image(i % 2 ? a : b, 0, 0, 0);
         }, 10},
        {"alternating images apart", [](ImageId a, ImageId b) {
             // At 100 apart the draws do not touch, so their order does not matter and each joins
             // the batch of its own image.
             for (int i = 0; i < 10; ++i) draw_image(i % 2 ? a : b, 0, 100 * i, 0);
         }, 2},
        {"alternating images apart, then one over an earlier one", [](ImageId a, ImageId b) {
             // Draw 0 is of b, so the batch of b comes first and that of a second. A late b placed
             // over an a would end up beneath it if it joined the first batch, hence the third.
             for (int i = 0; i < 10; ++i) draw_image(i % 2 ? a : b, 0, 100 * i, 0);
             draw_image(a, 0, 100, 0);  // over the first of a: joins the batch of a
             draw_image(b, 0, 100, 0);  // over that: cannot join the batch of b before it
         }, 3},
        {"apart on the screen, but in the two layers", [](ImageId a, ImageId b) {
             draw_image(a, 0, 0, 0);
             draw_image(b, 0, 500, 0);
             render::overlay_begin();
             // Nothing overlaps here and a already has a batch, but a draw of the overlay cannot
             // join one of the world beneath it.
             draw_image(a, 0, 1000, 0);
         }, 3},
        {"state set back before any draw", [](ImageId a, ImageId) {
             draw_image(a, 0, 0, 0);
             // State is compared when something is drawn, so a blend set and undone in between
             // leaves no trace. Colour and alpha do differ between the two draws, yet they do not
             // split a batch.
             set_blend(Blend::Add);
             set_blend(Blend::Normal);
             set_alpha(0.5);
             set_color(kBlack);
             draw_image(a, 0, 0, 0);
         }, 1},
        {"projection changes between 3D draws", [](ImageId a, ImageId) {
             mode3d_begin();
             set_projection_perspective({0, 0, -10}, {0, 0, 0}, {0, 1, 0}, 45, 16.0 / 9, 1, 100);
             quad_strip(a);
             // Only the eye's height changes, from 0 to 1, and that is enough for a new batch. The
             // third call is compared by its values, not counted as a change for having been made.
             set_projection_perspective({0, 1, -10}, {0, 0, 0}, {0, 1, 0}, 45, 16.0 / 9, 1, 100);
             quad_strip(a);
             set_projection_perspective({0, 1, -10}, {0, 0, 0}, {0, 1, 0}, 45, 16.0 / 9, 1, 100);
             quad_strip(a);  // the same projection again continues the batch
             mode3d_end();
         }, 2},
        {"flat shading without lighting changes nothing drawn", [](ImageId a, ImageId) {
             mode3d_begin();
             quad_strip(a);
             set_flat_shading(true);
             quad_strip(a);
             set_flat_shading(false);
             set_lighting(false);
             mode3d_end();
         }, 1},
        {"flat shading with lighting", [](ImageId a, ImageId) {
             mode3d_begin();
             // Lighting is on for both strips, so flat shading is the only difference between
             // them; without lighting the same switch splits nothing, as the case above shows.
             set_lighting(true);
             quad_strip(a);
             set_flat_shading(true);
             quad_strip(a);
             set_flat_shading(false);
             set_lighting(false);
             mode3d_end();
         }, 2},
        {"texture repeat on the white texel changes nothing drawn", [](ImageId, ImageId) {
             mode3d_begin();
             quad_strip(kNone);
             set_texture_repeat(true);
             quad_strip(kNone);
             set_texture_repeat(false);
             mode3d_end();
         }, 1},
        {"texture repeat on an image", [](ImageId a, ImageId) {
             mode3d_begin();
             quad_strip(a);
             set_texture_repeat(true);
             quad_strip(a);
             set_texture_repeat(false);
             mode3d_end();
         }, 2},
        {"fog on and off", [](ImageId a, ImageId) {
             mode3d_begin();
             set_fog(false, kBlack, 1, 10);  // the same environment for both
             quad_strip(a);
             // Colour and range match the call before, so the split comes from the fog being
             // switched on.
             set_fog(true, kBlack, 1, 10);
             quad_strip(a);
             set_fog(false, kBlack, 1, 10);
             mode3d_end();
         }, 2},
        {"a shader's uniforms set again to the same values", [](ImageId a, ImageId) {
             const float one = 1, two = 2;
             shader_set("tint");
             // Uniforms are compared by value: k is 1, 1 and then 2, so the first two draws share
             // a batch and the third starts another.
             shader_uniform_f("k", &one, 1);
             draw_image(a, 0, 0, 0);
             shader_uniform_f("k", &one, 1);
             draw_image(a, 0, 0, 0);
             shader_uniform_f("k", &two, 1);
             draw_image(a, 0, 0, 0);
             shader_reset();
         }, 2},
        {"overlay after world", [](ImageId a, ImageId) {
             draw_image(a, 0, 0, 0);
             render::overlay_begin();
             draw_image(a, 0, 0, 0);
         }, 2},
    };
    // Each case gets a frame of its own, so its count starts from zero.
    for (const Case& c : cases) {
        render::frame_begin();
        c.draw(card, glow);
        render::frame_end();
        EXPECT_EQ(last_frame_batches(), c.batches) << c.what;
    }
}

TEST_F(RenderTest, StripsExpandToTrianglesOfOneWinding) {
    render::frame_begin();
    strip_begin(kNone, 0);
    // The corners zigzag between y 0 and y 10. Taken in plain strip order, the triangles (0, 1, 2)
    // and (1, 2, 3) give areas of -20 and 20, opposite turns, so every second one must have two
    // corners swapped. Otherwise culling would drop half of a strip.
    for (int i = 0; i < 5; ++i) strip_vertex(i, i % 2 ? 10 : 0, 0, 0);
    strip_end();
    const auto& v = building().vertices();
    ASSERT_EQ(v.size(), 9u);  // five corners, three triangles
    // Every triangle turns the way the first does (signed areas of one sign).
    auto area = [&](int t) {
        const auto &a = v[t * 3], &b = v[t * 3 + 1], &c = v[t * 3 + 2];
        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    };
    // A first triangle without area has no direction to compare the others with, so the test stops
    // here.
    ASSERT_NE(area(0), 0);
    for (int t = 1; t < 3; ++t) EXPECT_GT(area(t) * area(0), 0) << t;
    // Untextured strips sample the white texel.
    EXPECT_EQ(building().batches()[0].key.texture, -1);
    render::frame_end();
}

TEST_F(RenderTest, OnlyStripsInThe3dWorldObeyCulling) {
    render::frame_begin();
    mode3d_begin();
    set_culling(true);
    set_texture_repeat(true);
    quad_strip(glow);
    // The negative x scale mirrors the image and reverses its winding, so culling would make it
    // vanish if images obeyed it.
    draw_image(glow, 0, 0, 0, -1, 1);
    render::overlay_begin();
    quad_strip(glow);
    const auto& b = building().batches();
    // All three draws use the same image; their flags and layer keep them apart. The count must
    // hold before the batches are indexed.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_TRUE(b[0].key.flags & render::kCull);
    EXPECT_TRUE(b[0].key.flags & render::kRepeat);
    EXPECT_TRUE(b[0].key.flags & render::kDepthTest);
    EXPECT_FALSE(b[1].key.flags & render::kCull);
    EXPECT_FALSE(b[1].key.flags & render::kRepeat);
    EXPECT_FALSE(b[2].key.flags & render::kCull);
    EXPECT_FALSE(b[2].key.flags & render::kDepthTest);
    render::frame_end();
}

TEST_F(RenderTest, DrawingStateOutlivesTheFrame) {
    set_color(Rgb{10, 20, 30});
    // Alpha is held within 0 to 1 when it is set: 3 reads back as 1, and -2 further down as 0.
    set_alpha(3);
    set_halign(HAlign::Right);
    set_valign(VAlign::Bottom);
    set_blend(Blend::Add);
    render::frame_begin();
    render::frame_end();
    EXPECT_EQ(color(), (Rgb{10, 20, 30}));
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(halign(), HAlign::Right);
    EXPECT_EQ(valign(), VAlign::Bottom);
    EXPECT_EQ(blend(), Blend::Add);
    set_alpha(-2);
    EXPECT_EQ(alpha(), 0);
}
