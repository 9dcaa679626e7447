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

// The switches listed by what the device has: off and on set their setting, close the panel and
// show in the value column.
TEST_F(HighResItem, OffAndOnSetTheSettingCloseThePanelAndShowInTheValueColumn) {
    struct Case {
        int item;
        bool dense, vibration;
        bool (*setting)();
        bool at_first;
    };
    const Case cases[] = {
        {kHighResItem, true, false, [] { return gs().HIGH_RES; }, true},
        {kVibrationItem, false, true, [] { return gs().VIBRATION; }, false},
        {kVibrationItem, true, true, [] { return gs().VIBRATION; }, false},
    };
    for (const Case& c : cases) {
        reset_game_state();
        gs().LANGUAGE = Language::en;
        auto s = start_options(1080, c.dense, c.vibration);
        option_screen& sc = *screen(*s);
        s->frame(150);
        ASSERT_EQ(c.setting(), c.at_first) << c.item;
        for (const bool on : {!c.at_first, c.at_first}) {
            open_item(*s, c.item);
            ASSERT_EQ(sc.select, c.item);
            s->frame(120);
            EXPECT_TRUE(drew(*s, "OFF"));
            EXPECT_TRUE(drew(*s, "ON"));
            s->tap(0, centre_x() + (on ? 240 : -240), 420);
            s->frame();
            EXPECT_EQ(c.setting(), on) << c.item;
            EXPECT_EQ(sc.select, -1);
            s->frame(30);
            EXPECT_EQ(sc.testing[c.item], on ? "ON" : "OFF");
        }
    }
}
