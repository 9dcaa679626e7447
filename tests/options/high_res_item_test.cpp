// The high resolution item: listed only where the window can draw finer than one pixel to a
// window unit, last, after the items every screen has, and a switch like the others.
#include <gtest/gtest.h>

#include <string>

#include "options/option_texts.h"
#include "options_fixture.h"

using namespace optionstest;

namespace {
struct HighResItem : ::testing::Test {
    void SetUp() override { reset_game_state(); }
};
}  // namespace

TEST_F(HighResItem, IsListedOnlyWhereThereIsTheChoiceAndTheListScrollsToIt) {
    for (const bool choice : {false, true}) {
        gs().LANGUAGE = Language::en;
        auto s = start_options(1080, choice);
        option_screen& sc = *screen(*s);
        s->frame(150);
        scroll_to_end(*s);
        s->frame(60);
        const int rows = choice ? 15 : 14;
        EXPECT_EQ(sc.list_max, rows) << choice;
        EXPECT_NEAR(sc.list_ym, (rows - 7) * 120, 1e-9) << choice;  // seven rows fit between the bars
        EXPECT_EQ(drew(*s, std::string("■ ") + text_list[2][kHighResItem]), choice);
        // The last of the items every screen has, right above it.
        EXPECT_EQ(drew(*s, std::string("■ ") + text_list[2][kScreenVolumeItem]), true) << choice;
        // Past the last listed row a tap opens nothing.
        press_release(*s, 700, row_y(sc, rows));
        EXPECT_EQ(sc.select, -1) << choice;
    }
}

TEST_F(HighResItem, OffAndOnSetTheSettingCloseThePanelAndShowInTheValueColumn) {
    gs().LANGUAGE = Language::en;
    auto s = start_options(1080, true);
    option_screen& sc = *screen(*s);
    s->frame(150);
    ASSERT_TRUE(gs().HIGH_RES);
    for (const bool on : {false, true}) {
        open_item(*s, kHighResItem);
        ASSERT_EQ(sc.select, kHighResItem);
        s->frame(120);
        EXPECT_TRUE(drew(*s, "OFF"));
        EXPECT_TRUE(drew(*s, "ON"));
        s->tap(0, centre_x() + (on ? 240 : -240), 420);
        s->frame();
        EXPECT_EQ(gs().HIGH_RES, on);
        EXPECT_EQ(sc.select, -1);
        s->frame(30);
        EXPECT_EQ(sc.testing[kHighResItem], on ? "ON" : "OFF");
    }
}
