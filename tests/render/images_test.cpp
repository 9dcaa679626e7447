/*
 * Checks image lookup, frame wrapping, the geometry of image draws and the record of draw calls,
 * all without a GPU. Positions and texture coordinates are read from building() while the frame is
 * open; recorded calls and batch counts are read after frame_end. The record keeps what was asked
 * for, with frame and alpha already normalised, so it can hold more entries than there are
 * batches.
 */
#include <cmath>

#include "render_fixture.h"

using namespace pf;
using render::DrawCall;

TEST(WrapFrame, TakesFrameNumbersModuloTheCount) {
    struct Case {
        // Fractions round down before the modulo, and the result is never negative: 3.9 gives 3,
        // -0.5 becomes -1 and so 3, and -5 gives 3 as well. 1e12 + 2 is beyond a 32-bit int and
        // must still give 2; NaN gives 0.
        double frame;
        int frames, expected;
    } cases[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 0}, {9, 4, 1}, {3.9, 4, 3}, {-1, 4, 3},
                 {-4, 4, 0}, {-5, 4, 3}, {-0.5, 4, 3}, {1e12 + 2, 4, 2}, {7, 1, 0}, {NAN, 4, 0}};
    for (const Case& c : cases) EXPECT_EQ(render::wrap_frame(c.frame, c.frames), c.expected) << c.frame;
}

TEST_F(RenderTest, ManifestGivesSizesOriginsAndFrames) {
    ASSERT_NE(card, kNone);
    EXPECT_EQ(image_frames(card), 4);
    EXPECT_EQ(image_width(card), 10);
    EXPECT_EQ(image_height(card), 20);
    EXPECT_EQ(image_xorigin(card), 5);
    EXPECT_EQ(image_yorigin(card), 10);
    // The malformed manifest line is skipped without harming the good ones, and kNone can be
    // queried like any other id.
    EXPECT_EQ(image("broken"), kNone);
    EXPECT_EQ(image("nothing"), kNone);
    EXPECT_EQ(image_frames(kNone), 0);
}

TEST_F(RenderTest, MissingManifestLeavesEveryImageNone) {
    // The manifest is read during init, so the renderer has to be restarted to notice that the
    // file is gone.
    render::shutdown();
    fs::remove(dir_ / "sprites/manifest.tsv");
    ASSERT_TRUE(render::init_headless(1920, 1080, 1920, 1080));
    EXPECT_EQ(image("card"), kNone);
    render::frame_begin();
    draw_image(image("card"), 0, 10, 10);
    render::frame_end();
    EXPECT_EQ(last_frame_batches(), 0);
}

TEST_F(RenderTest, ImageCornersFollowOriginScaleAndRotation) {
    render::frame_begin();
    // 10 x 20 with origin (5, 10), scaled by 2, turned 90 degrees counterclockwise on screen:
    // the image's top edge (y = -20 from the origin after scaling) now points left.
    draw_image(card, 0, 100, 100, 2, 2, 90);
    const auto& v = building().vertices();
    ASSERT_EQ(v.size(), 6u);
    // Vertices 0, 1, 2 are the top-left, top-right and bottom-left corners.
    struct {
        // Traced for the top-left corner: (-5, -10) from the origin scales to (-10, -20). The turn
        // takes (x, y) to (y, -x), giving (-20, 10), and the position (100, 100) makes it (80,
        // 110).
        float x, y;
    } expected[3] = {{80, 110}, {80, 90}, {120, 110}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-3) << i;
    }
    render::frame_end();
}

TEST_F(RenderTest, FramesSampleTheirCellOfTheSheet) {
    render::frame_begin();
    draw_image(card, 7, 0, 0);  // frame 3: column 1, row 1 of a 2 x 2 grid
    const auto& v = building().vertices();
    ASSERT_FALSE(v.empty());
    // The cell starts at pixel (10, 20) of the 20 x 40 sheet, which is 0.5 both ways. The first
    // vertex is the top-left corner, so its u and v equal the start of the cell.
    EXPECT_FLOAT_EQ(v[0].rect[0], 0.5f);
    EXPECT_FLOAT_EQ(v[0].rect[1], 0.5f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    render::frame_end();
    ASSERT_EQ(render::last_frame_log().size(), 1u);
    EXPECT_EQ(render::last_frame_log()[0].frame, 3);
}

TEST_F(RenderTest, PartIsCutToTheFrame) {
    render::frame_begin();
    draw_image_part(card, 0, -2, 5, 20, 10, 50, 60);
    const auto& v = building().vertices();
    ASSERT_EQ(v.size(), 6u);
    // Two pixels fall left of the frame: the part starts 2 further right and is 10 wide.
    EXPECT_FLOAT_EQ(v[0].x, 52);
    EXPECT_FLOAT_EQ(v[0].y, 60);
    EXPECT_FLOAT_EQ(v[1].x, 62);
    // Rows 5 to 15 lie inside the 20 high frame, so the height of 10 stays whole: 60 + 10.
    EXPECT_FLOAT_EQ(v[2].y, 70);
    render::frame_end();
}

TEST_F(RenderTest, RecordClampsAlphaAndKeepsTheCallsFields) {
    render::frame_begin();
    draw_image(card, -1, 10, 20, 2, 3, 45, Rgb{1, 2, 3}, 1.7);
    draw_image_stretched(dot, 0, 0, 0, 1920, 1080, kBlack, -0.5);
    set_blend(Blend::Add);
    draw_image_part(glow, 4, 1, 2, 3, 4, 5, 6);
    set_blend(Blend::Normal);
    render::frame_end();
    const auto& log = render::last_frame_log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, DrawCall::Kind::Image);
    EXPECT_EQ(log[0].image, "card");
    // Frame -1 of 4 is recorded as 3; below, frame 4 of glow's 3 is recorded as 1.
    EXPECT_EQ(log[0].frame, 3);
    EXPECT_EQ(log[0].alpha, 1);
    EXPECT_EQ(log[0].angle, 45);
    EXPECT_EQ(log[0].color, (Rgb{1, 2, 3}));
    EXPECT_EQ(log[1].kind, DrawCall::Kind::ImageStretched);
    EXPECT_EQ(log[1].alpha, 0);
    EXPECT_EQ(log[1].w, 1920);
    EXPECT_EQ(log[2].blend, Blend::Add);
    EXPECT_EQ(log[2].frame, 1);
    EXPECT_EQ(log[2].h, 4);
    // The transparent stretch draws nothing; the other two are one batch each.
    EXPECT_EQ(last_frame_batches(), 2);
}

TEST_F(RenderTest, RecordMarksOverlayAnd3dDraws) {
    render::frame_begin();
    draw_image(dot, 0, 0, 0);
    mode3d_begin();
    strip_begin(glow, 1);
    strip_vertex3d(1, 2, 3, 0, 1, 0, 0, 0);
    strip_vertex3d(4, 5, 6, 0, 1, 0, 1, 0);
    strip_vertex3d(7, 8, 9, 0, 1, 0, 0, 1);
    strip_end();
    render::overlay_begin();
    draw_image(dot, 0, 0, 0);
    // The overlay has already left the 3D world, so the draw before this call is recorded as flat.
    mode3d_end();
    render::frame_end();
    const auto& log = render::last_frame_log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].overlay);
    EXPECT_FALSE(log[0].in3d);
    EXPECT_EQ(log[1].kind, DrawCall::Kind::Strip);
    EXPECT_TRUE(log[1].in3d);
    ASSERT_EQ(log[1].vertices.size(), 3u);
    EXPECT_EQ(log[1].vertices[2].z, 9);
    EXPECT_TRUE(log[2].overlay);
    EXPECT_FALSE(log[2].in3d);
}

TEST_F(RenderTest, BackgroundIsDrawnFirstWithItsAlpha) {
    // The background is lasting state, set outside a frame and drawn by every frame until it is
    // set to kNone.
    set_background(card, 0.25);
    render::frame_begin();
    draw_image(dot, 0, 0, 0);
    render::frame_end();
    const auto& log = render::last_frame_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, DrawCall::Kind::Background);
    EXPECT_EQ(log[0].image, "card");
    EXPECT_EQ(log[0].alpha, 0.25);
    set_background(kNone, 1);
    render::frame_begin();
    render::frame_end();
    // An empty record also shows that the log holds the last frame alone and does not add up.
    EXPECT_TRUE(render::last_frame_log().empty());
}

TEST_F(RenderTest, LetterboxMapsWindowPixelsToTheLogicalScreen) {
    render::set_window_size(1920, 1440);  // 4:3 window, 16:9 screen: bars above and below
    double lx = 0, ly = 0;
    // The scale is 1 and the bars are (1440 - 1080) / 2 = 180 high, so window row 180 is logical
    // row 0. Points on a bar are not clamped: row 0 gives -180.
    render::window_to_logical(960, 180, lx, ly);
    EXPECT_DOUBLE_EQ(lx, 960);
    EXPECT_DOUBLE_EQ(ly, 0);
    render::window_to_logical(0, 0, lx, ly);
    EXPECT_DOUBLE_EQ(ly, -180);
    render::set_window_size(960, 540);
    // The window is half the logical size with no bars, so coordinates double.
    render::window_to_logical(480, 270, lx, ly);
    EXPECT_DOUBLE_EQ(lx, 960);
    EXPECT_DOUBLE_EQ(ly, 540);
}

TEST_F(RenderTest, ShadersAreRecordedAndAMissingOneIsRefused) {
    render::frame_begin();
    EXPECT_TRUE(shader_set("tint"));
    const float res[2] = {1920, 1080};
    shader_uniform_f("vRes", res, 2);
    draw_image(dot, 0, 0, 0);
    shader_reset();
    draw_image(dot, 0, 0, 0);
    EXPECT_FALSE(shader_set("absent"));
    draw_image(dot, 0, 0, 0);  // drawn as without a shader: the batch goes on
    render::frame_end();
    const auto& log = render::last_frame_log();
    // Three draws, the set, the reset and the refused set make six entries; the uniform adds none.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].kind, DrawCall::Kind::Shader);
    EXPECT_EQ(log[0].text, "tint");
    EXPECT_EQ(log[2].kind, DrawCall::Kind::Shader);
    EXPECT_EQ(log[2].text, "");
    EXPECT_EQ(last_frame_batches(), 2);
}

// Manifest lines whose numbers do not fit their image, read against a 20 x 40 sheet with the
// pixels read as a GPU run does: each is named by its line in the log and draws nothing.
TEST_F(RenderTest, ManifestLinesThatDoNotFitTheirImageDrawNothing) {
    const struct {
        const char* numbers;  // frames columns w h xorigin yorigin
        // A line fits when all six fields are finite numbers, the counts and sizes are positive,
        // the origin lies within the frame, edges included, and the grid stays inside the sheet.
        // With 9 frames in 2 columns there are 5 rows of 20, which is 100 and more than 40.
        bool fits;
    } cases[] = {
        {"4 2 10 20 5 10", true},          {"8 2 10 10 0 10", true},         {"3 2 10 20 10 20", true},
        {"2000000000 2 10 20 5 10", false}, {"2000000000 1 1 1 0 0", false}, {"99999999999 2 10 20 5 10", false},
        {"4 0 10 20 5 10", false},          {"4 2 30 20 5 10", false},        {"4 2 10 50 5 10", false},
        {"9 2 10 20 5 10", false},          {"4 3 10 20 5 10", false},        {"-4 2 10 20 5 10", false},
        {"4 -2 10 20 5 10", false},         {"4 2 -10 20 5 10", false},       {"4 2 10 20 -1 10", false},
        {"4 2 10 20 11 10", false},         {"4 2 10 20 5 nan", false},       {"4 2 10 20 inf 10", false},
        {"4 2 10 20 5 1e400", false},       {"NaN 2 10 20 5 10", false},      {"4.5 2 10 20 5 10", false},
        {"4 2 10x 20 5 10", false},         {"4 2 10 20 5", false},           {"1 1 100000 1 0 0", false},
        {"1 16385 1 1 0 0", false},         {"2 1 1 16384 0 0", false},
    };
    render::Textures textures;
    for (const auto& c : cases) {
        std::ofstream(dir_ / "sprites/manifest.tsv") << "# name frames columns w h xo yo\ncard " << c.numbers << "\n";
        // The capture spans both loading and the region calls, since a bad line may be reported at
        // either step.
        testing::internal::CaptureStderr();
        render::ImageTable table;
        table.load_manifest((dir_ / "sprites").string());
        const ImageId id = table.find("card");
        render::FrameRegion region;
        // Frames 3 and -1 both go through wrapping, so a huge or negative frame count would show
        // here.
        const bool drawn = table.region(id, 3, textures, true, region) && table.region(id, -1, textures, true, region);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(drawn, c.fits) << c.numbers;
        if (c.fits) continue;
        EXPECT_NE(log.find("sprite manifest line 2"), std::string::npos) << c.numbers << ": " << log;
    }
}
