/*
 * Checks UTF-8 counting and cutting, then the layout, state and glyph handling of drawn text. Text
 * is measured with text_width and text_height, or drawn and read back as quads from the batcher.
 * The fixture selects a font and keeps one frame open for the whole test, so vertices pile up and
 * each check looks at those added since its own start.
 */
#include <algorithm>

#include "render_fixture.h"

using namespace pf;

TEST(Utf8, CountsCharactersNotBytes) {
    struct Case {
        const char* text;
        // Characters that decode properly are counted; bytes that do not are skipped and count
        // nothing. In the stray byte case the literal is split so that the b is not read as part
        // of the hex escape.
        int length;
    } cases[] = {
        {"", 0}, {"abc", 3}, {"かな", 2}, {"漢字ok", 4}, {"😀!", 2}, {"■", 1},
        {"\xff", 0},          // no lead byte
        {"a\x80" "b", 2},     // stray continuation byte
        {"\xe3\x81", 0},      // truncated kana
        {"\xc0\xaf", 0},      // overlong "/"
        {"\xed\xa0\x80", 0},  // surrogate
        {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_length(c.text), c.length) << c.text;
}

TEST(Utf8, PrefixCutsWholeCharacters) {
    struct Case {
        const char* text;
        // Zero or less gives an empty text, and more than there are gives the whole. Invalid bytes
        // use up none of n but stay in the result: 2 characters of a, ff, b are all three bytes.
        int n;
        const char* prefix;
    } cases[] = {
        {"かなabc", 2, "かな"}, {"かなabc", 3, "かなa"}, {"かなabc", 0, ""}, {"かなabc", -3, ""},
        {"かなabc", 99, "かなabc"}, {"😀😀", 1, "😀"}, {"a\xff" "b", 2, "a\xff" "b"}, {"設定", 1, "設"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_prefix(c.text, c.n), c.prefix) << c.text << " " << c.n;
}

class TextTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        font_ = font_add(test_font_path(), 32, false);
        ASSERT_NE(font_, kNone) << test_font_path();
        set_font(font_);
        // The frame stays open until TearDown, so tests here must not begin or end one themselves.
        render::frame_begin();
    }
    void TearDown() override {
        // The frame is closed while the renderer still exists; the base class shuts it down next.
        render::frame_end();
        RenderTest::TearDown();
    }
    // The glyph quads a text adds, as (x, y) of each quad's top-left corner.
    std::vector<std::pair<float, float>> quads_of(double x, double y, std::string_view text) {
        const std::size_t before = building().vertices().size();
        draw_text(x, y, text);
        std::vector<std::pair<float, float>> out;
        const auto& v = building().vertices();
        // Each glyph is two triangles, six vertices, and the first of them is the quad's top-left
        // corner.
        for (std::size_t i = before; i < v.size(); i += 6) out.emplace_back(v[i].x, v[i].y);
        return out;
    }
    FontId font_ = kNone;
};

TEST_F(TextTest, WidthIsTheWidestLineAndHeightCountsEveryLine) {
    const double ab = text_width("ab"), abcd = text_width("abcd");
    EXPECT_GT(abcd, ab);
    // The # character breaks the line and has no width of its own, so the middle line decides.
    EXPECT_DOUBLE_EQ(text_width("ab#abcd#a"), abcd);
    const double one = text_height("x");
    EXPECT_GT(one, 20);
    EXPECT_DOUBLE_EQ(text_height("a#b#c"), 3 * one);
    // Two breaks make three lines, and empty lines count with full height.
    EXPECT_DOUBLE_EQ(text_height("##"), 3 * one);
    EXPECT_DOUBLE_EQ(text_width(""), 0);
    // Four full-width characters at size 32 come to about 128, well above 96.
    EXPECT_GT(text_width("かな漢字"), 3 * 32);
}

TEST_F(TextTest, AlignmentShiftsEachLineAgainstTheBlock) {
    const std::string text = "ab#abcd";
    const double w1 = text_width("ab"), w2 = text_width("abcd"), h = text_height(text);
    const auto left = quads_of(400, 300, text);
    // Two glyphs and four; the break adds no quad.
    ASSERT_EQ(left.size(), 6u);
    struct Case {
        HAlign ha;
        VAlign va;
        double line1_dx, line2_dx, dy;
    } cases[] = {
        {HAlign::Right, VAlign::Top, -w1, -w2, 0},
        {HAlign::Center, VAlign::Middle, -w1 / 2, -w2 / 2, -h / 2},
        {HAlign::Left, VAlign::Bottom, 0, 0, -h},
    };
    for (const Case& c : cases) {
        set_halign(c.ha);
        set_valign(c.va);
        const auto q = quads_of(400, 300, text);
        ASSERT_EQ(q.size(), left.size());
        for (std::size_t i = 0; i < q.size(); ++i) {
            // Quads come in text order, so the first two belong to "ab" and the rest to "abcd".
            const double dx = i < 2 ? c.line1_dx : c.line2_dx;
            // Unscaled text snaps to whole pixels.
            EXPECT_NEAR(q[i].first - left[i].first, dx, 1.0) << i;
            EXPECT_NEAR(q[i].second - left[i].second, c.dy, 1.0) << i;
        }
    }
}

TEST_F(TextTest, TransformedTextTurnsAboutItsAnchor) {
    const auto plain = quads_of(500, 500, "I");
    ASSERT_EQ(plain.size(), 1u);
    const std::size_t before = building().vertices().size();
    draw_text_transformed(500, 500, "I", 2, 2, 90);
    const auto& v = building().vertices();
    ASSERT_EQ(v.size(), before + 6);
    // Turned a quarter counterclockwise, what lay below the anchor lies right of it.
    const float dy = plain[0].second - 500;
    // The turn takes an offset (dx, dy) to (dy, -dx), and the scale doubles it. The tolerance
    // leaves room for the whole-pixel snapping of the plain quad, which is doubled too.
    EXPECT_NEAR(v[before].x - 500, 2 * dy, 1.5);
}

TEST_F(TextTest, GlyphsShareAtlasPagesAndBatchLikeSprites) {
    draw_text(0, 0, "Tessoria かな 設定");
    draw_text(0, 100, "遊び 難しい");
    // Glyphs of both calls come from the same atlas page under the same state, so the second text
    // continues the batch.
    EXPECT_EQ(building().batches().size(), 1u);
    EXPECT_EQ(render::renderer()->fonts.atlas().pages(), 1);
    EXPECT_TRUE(font_has_glyph(font_, U'設'));
    EXPECT_TRUE(font_has_glyph(font_, U'か'));
}

TEST_F(TextTest, MissingGlyphsAndInvalidBytesDrawNothing) {
    ASSERT_FALSE(font_has_glyph(font_, 0x10FFFD));
    // These bytes are a valid encoding of U+10FFFD, so it is the font that lacks the glyph; the
    // bytes ff and fe below are not valid at all.
    EXPECT_TRUE(quads_of(0, 0, "\xf4\x8f\xbf\xbd").empty());
    EXPECT_EQ(text_width("\xf4\x8f\xbf\xbd"), 0);
    EXPECT_EQ(quads_of(0, 0, "a\xff\xfe" "b").size(), 2u);
    EXPECT_TRUE(quads_of(0, 0, " # ").empty());
}

TEST_F(TextTest, TextTakesTheCurrentColourAlphaAndBlend) {
    set_color(Rgb{255, 0, 128});
    set_alpha(0.5);
    set_blend(Blend::Add);
    draw_text(0, 0, "A");
    const auto& v = building().vertices().back();
    EXPECT_EQ(v.color[0], 255);
    EXPECT_EQ(v.color[1], 0);
    EXPECT_EQ(v.color[2], 128);
    // 0.5 * 255 is 127.5, rounded up.
    EXPECT_EQ(v.color[3], 128);
    EXPECT_EQ(building().batches().back().key.blend, 1);
}

TEST_F(TextTest, UnreadableFontIsNone) {
    EXPECT_EQ(font_add("no/such/font.ttf", 20, false), kNone);
    // With no font selected, measuring gives 0 and drawing adds nothing.
    set_font(kNone);
    EXPECT_EQ(text_width("abc"), 0);
    EXPECT_TRUE(quads_of(0, 0, "abc").empty());
}
