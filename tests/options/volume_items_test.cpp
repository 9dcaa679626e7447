// The volume items: rows of their own after the ten items every screen has (which keep their
// numbers and places), then the vibration where the device has one, and the high resolution
// item last where it is listed.
#include <gtest/gtest.h>

#include <string>

#include "options/option_rows.h"
#include "options/option_texts.h"
#include "options_fixture.h"

using namespace optionstest;

namespace {
struct VolumeItems : ::testing::Test {
    void SetUp() override { reset_game_state(); }
};
}  // namespace

TEST_F(VolumeItems, TheRowsKeepTheTenItemsInPlaceThenTheVolumesThenVibrationThenHighResolutionLast) {
    const int volumes[] = {kMusicVolumeItem, kNoteSoundsItem, kNoteVolumeItem, kScreenVolumeItem};
    for (const bool listed : {false, true})
        for (const bool vibration : {false, true}) {
            const OptionRows rows = option_rows(listed, vibration);
            ASSERT_EQ(rows.count, 14 + listed + vibration);
            for (int i = 0; i < 10; ++i) EXPECT_EQ(rows.item[i], i) << i;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(rows.item[10 + k], volumes[k]) << k;
            EXPECT_EQ(rows.row_of(kVibrationItem), vibration ? 14 : -1);
            EXPECT_EQ(rows.row_of(kHighResItem), listed ? 14 + vibration : -1);
            for (int r = 0; r < rows.count; ++r) EXPECT_EQ(rows.row_of(rows.item[r]), r);
        }
}

// Each row draws its own label and value and a tap opens its own item with its help line, in
// every language.
TEST_F(VolumeItems, EachRowOpensItsItemAndDrawsItsLabelAndValue) {
    gs().VOLUME_MUSIC = 70;
    gs().VOLUME_NOTES = 40;
    gs().VOLUME_SCREENS = 0;
    gs().NOTE_SOUNDS = false;
    for (const Language lang : {Language::ja, Language::zh, Language::en}) {
        gs().LANGUAGE = lang;
        const int l = index(lang);
        auto s = start_options(1080, true);
        option_screen& sc = *screen(*s);
        s->frame(150);
        scroll_to_end(*s);
        s->frame(60);
        for (const int item : {kMusicVolumeItem, kNoteSoundsItem, kNoteVolumeItem, kScreenVolumeItem, kHighResItem})
            EXPECT_TRUE(drew(*s, std::string("■ ") + text_list[l][item])) << item;
        EXPECT_TRUE(drew(*s, "MUSIC 70%"));
        EXPECT_TRUE(drew(*s, "NOTES 40%"));
        EXPECT_TRUE(drew(*s, "SCREENS 0%"));
        EXPECT_TRUE(drew(*s, text_switch[l][0]));
        for (const int item : {kMusicVolumeItem, kNoteSoundsItem, kNoteVolumeItem, kScreenVolumeItem}) {
            open_item(*s, item);
            EXPECT_EQ(sc.select, item);
            s->frame(300);  // the help line revealed
            EXPECT_TRUE(drew(*s, "■ " + std::string(text_read_fixed[l][item]))) << item;
            sc.select = -1;
            s->frame(30);
        }
    }
}

// A stepper's panel shows the value it changes, minus and plus on either side.
TEST_F(VolumeItems, AVolumePanelShowsItsStepsAtOnce) {
    gs().LANGUAGE = Language::en;
    gs().VOLUME_MUSIC = 50;
    auto s = start_options();
    option_screen& sc = *screen(*s);
    s->frame(150);
    open_item(*s, kMusicVolumeItem);
    s->frame(60);
    EXPECT_TRUE(drew(*s, "-"));
    EXPECT_TRUE(drew(*s, "+"));
    for (int k = 0; k < 3; ++k) press_release(*s, centre_x() - 540, 420);
    s->frame();
    EXPECT_EQ(gs().VOLUME_MUSIC, 20);
    EXPECT_TRUE(drew(*s, "MUSIC 20%"));
    EXPECT_EQ(sc.select, kMusicVolumeItem);
}
