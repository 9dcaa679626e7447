#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"
#include "platform/text.h"
#include "state/level.h"
#include "title_fixture.h"

namespace {

using pf::render::DrawCall;

// The calls of the last frame that drew an image, or the body (last copy) of a text.
std::vector<const DrawCall*> image_draws(const pf::headless::Session& s, const std::string& image) {
    std::vector<const DrawCall*> out;
    for (const auto& c : s.draws())
        if (c.image == image) out.push_back(&c);
    return out;
}
const DrawCall* text_body(const pf::headless::Session& s, const std::string& starts_with) {
    const DrawCall* last = nullptr;
    for (const auto& c : s.draws())
        if (c.kind == DrawCall::Kind::Text && c.text.rfind(starts_with, 0) == 0) last = &c;
    return last;
}

// The cover, the flash and the title's texts, frame by frame as the drawing sees timeline.
TEST(TitleDrawing, CoverFlashAndTitleTexts) {
    auto s = titletest::start_title(1080, 0);
    s->frame();  // t = 1: black cover, no flash, no texts
    const auto cover = image_draws(*s, "fade_black");
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0]->alpha, 1);
    EXPECT_TRUE(image_draws(*s, "fade_white").empty());
    EXPECT_EQ(text_body(*s, "♪"), nullptr);

    s->frame(94);  // t = 95: the flash rises under the cover
    ASSERT_EQ(image_draws(*s, "fade_white").size(), 1u);
    EXPECT_NEAR(image_draws(*s, "fade_white")[0]->alpha, 0.5, 1e-9);
    s->frame(10);  // t = 105: the cover is gone, the flash falls
    EXPECT_TRUE(image_draws(*s, "fade_black").empty());
    EXPECT_NEAR(image_draws(*s, "fade_white")[0]->alpha, 0.5, 1e-9);
    EXPECT_TRUE(image_draws(*s, "title_logo").empty());
    s->frame(5);  // t = 110: the flash is over
    EXPECT_TRUE(image_draws(*s, "fade_white").empty());

    s->frame(13);  // t = 123: the banner is 165 px of its 550
    const auto banner = image_draws(*s, "title_logo");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]->w, 165);
    EXPECT_EQ(banner[0]->h, 90);
    EXPECT_EQ(banner[0]->x, pf::screen_w() / 2.0 - 275);
    EXPECT_EQ(banner[0]->y, pf::screen_h() - 100);
    EXPECT_EQ(banner[0]->blend, pf::Blend::Add);

    const std::string header = player_header_line("Player1", 12);
    const DrawCall* line = text_body(*s, "■");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, std::string(pf::utf8_prefix(header, 23)));
    EXPECT_EQ(line->x, 20);
    EXPECT_EQ(line->y, 20);
    EXPECT_EQ(line->blend, pf::Blend::Add);
    const DrawCall* credit = text_body(*s, "♪");
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->text, "♪ Tessoria Title BGM -Quillon");
    EXPECT_EQ(credit->y, pf::screen_h() - 40);
    const DrawCall* clock = text_body(*s, "9:05");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->x, pf::screen_w() - 20);
    EXPECT_EQ(clock->halign, pf::HAlign::Right);

    s->frame(100);  // the banner is whole and the header complete
    EXPECT_EQ(image_draws(*s, "title_logo")[0]->w, 550);
    EXPECT_EQ(text_body(*s, "■")->text, header);
}

}  // namespace
