// The game font is one face cut out of the Noto Sans CJK collection by our own sfnt extractor.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdint>

#include "art/sfnt.h"
#include "art_test_util.h"
#include "content.h"

namespace {

// Reads four bytes as one big-endian number: 4F 54 54 4F gives 0x4F54544F. Each char goes through
// uint8_t first, because a signed char of 0xFF would widen to 0xFFFFFFFF and swamp the higher
// bytes. There is no range check: b must hold at + 4 bytes.
std::uint32_t be32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Adds the range up as big-endian 32-bit words, wrapping modulo 2^32, which is how sfnt files
// count checksums. A tail shorter than four bytes is filled with zeros: "ABCDE" gives 0x41424344 +
// 0x45000000 = 0x86424344.
std::uint32_t sum32(const std::string& b, std::size_t at, std::size_t len) {
    std::uint32_t s = 0;
    for (std::size_t i = 0; i < len; i += 4) {
        std::uint32_t w = 0;
        for (std::size_t k = 0; k < 4; ++k) w = (w << 8) | (i + k < len ? std::uint8_t(b[at + i + k]) : 0);
        s += w;
    }
    return s;
}

class GameFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto dir = art_test::scratch("font");
        content::Paths paths{dir.string(), (dir / "meta").string(), TESSORIA_FONT_SOURCE, TESSORIA_FONT_LICENSE};
        made_ = content::art::font(paths);
        font_ = art_test::read_file(dir / "font.ttf");
        license_ = art_test::read_file(dir / "font-LICENSE");
    }
    static inline bool made_ = false;
    static inline std::string font_, license_;
};

TEST_F(GameFont, IsTheJapaneseRegularFaceAndHasEveryNeededGlyph) {
    ASSERT_TRUE(made_);
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face;
    // FreeType reads from this memory without copying it, so font_ must outlive the face; being
    // static, it does.
    ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(font_.data()), FT_Long(font_.size()), 0, &face), 0);
    EXPECT_EQ(face->num_faces, 1);
    EXPECT_STREQ(face->family_name, "Noto Sans CJK JP");
    EXPECT_STREQ(face->style_name, "Regular");
    // Latin, kana, ideographs above U+8000 that the menus use, simplified Chinese, and symbols.
    for (char32_t c : std::u32string(U"Aaz09%/あアン設遊難请你昵■♪")) {
        EXPECT_NE(FT_Get_Char_Index(face, FT_ULong(c)), 0u) << "U+" << std::hex << unsigned(c);
        EXPECT_EQ(FT_Load_Char(face, FT_ULong(c), FT_LOAD_NO_BITMAP), 0);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

TEST_F(GameFont, TableDirectoryIsAlignedAndChecksummed) {
    ASSERT_TRUE(made_);
    ASSERT_GE(font_.size(), 12u);
    EXPECT_EQ(be32(font_, 0), 0x4F54544Fu);  // 'OTTO': CFF outlines
    const unsigned n = (std::uint8_t(font_[4]) << 8) | std::uint8_t(font_[5]);
    ASSERT_GT(n, 5u);
    std::uint32_t prev_tag = 0;
    for (unsigned i = 0; i < n; ++i) {
        const std::size_t rec = 12 + i * 16;
        const std::uint32_t tag = be32(font_, rec), sum = be32(font_, rec + 4), off = be32(font_, rec + 8),
                            len = be32(font_, rec + 12);
        EXPECT_GT(tag, prev_tag) << "tables sorted by tag";
        prev_tag = tag;
        EXPECT_EQ(off % 4, 0u);
        // Widened to size_t before adding, since a 32-bit sum could wrap and pass: 0xFFFFFFF0 +
        // 0x20 would be 0x10. This must hold before substr and sum32 touch the table.
        ASSERT_LE(std::size_t(off) + len, font_.size());
        if (tag == 0x68656164) {  // 'head': its sum counts checkSumAdjustment as 0
            std::string head = font_.substr(off, len);
            head[8] = head[9] = head[10] = head[11] = 0;
            EXPECT_EQ(sum, sum32(head, 0, len));
        } else {
            EXPECT_EQ(sum, sum32(font_, off, len)) << std::hex << tag;
        }
    }
    // checkSumAdjustment is chosen to bring the file to this constant: if everything else sums to
    // 0x10000000, it must be 0xA1B0AFBA. The stored value counts here, which is why the 'head'
    // branch above zeroes a copy and not font_.
    EXPECT_EQ(sum32(font_, 0, font_.size()), 0xB1B0AFBAu) << "whole-font checksum";
}

TEST_F(GameFont, LicenceShipsBesideIt) {
    ASSERT_TRUE(made_);
    // Two unreadable files would both read as empty and compare equal, so the licence must also be
    // non-empty.
    EXPECT_EQ(license_, art_test::read_file(TESSORIA_FONT_LICENSE));
    EXPECT_FALSE(license_.empty());
}

TEST(Sfnt, FindsFacesByNameNotByPosition) {
    const std::string ttc = art_test::read_file(TESSORIA_FONT_SOURCE);
    const auto names = content::art::face_names(ttc);
    ASSERT_GT(names.size(), 1u);
    const auto jp = content::art::find_face(ttc, "Noto Sans CJK JP", "Regular");
    ASSERT_TRUE(jp.has_value());
    EXPECT_EQ(names[*jp].family, "Noto Sans CJK JP");
    EXPECT_FALSE(content::art::find_face(ttc, "No Such Family", "Regular").has_value());
    // Valid indices end at names.size() - 1, so this asks for one past the last face. Both a bad
    // index and bytes that are no font have to give an empty result.
    EXPECT_TRUE(content::art::extract_face(ttc, int(names.size())).empty());
    EXPECT_TRUE(content::art::extract_face("not a font at all", 0).empty());
}

}  // namespace
