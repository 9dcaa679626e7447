/*
 * Checks what the HUD draws for a given play state. The caption window test calls its function
 * directly. The others build a Rig, set fields of its play record or of the global game state, run
 * a frame and compare the logged draw calls by image, frame, position and alpha. The Rig's
 * constructor resets the global game state, so values in gs() must be set after it. frame_draws
 * runs a new frame first, while draws reads the log of the frame already run.
 */
#include <gtest/gtest.h>

#include "draw_rig.h"
#include "play/tutorial_captions.h"

using namespace drawtest;

TEST(TutorialCaptions, ACaptionShowsStrictlyInsideItsWindowInThePlayersLanguage) {
    struct Case {
        double shindo;
        int language;
        std::vector<int> frames;
    };
    // Both ends of a window are excluded: 141 and 2609 give frame 0, while 140 and 2610 give an
    // empty list. 2800 lies in a gap where no caption shows.
    const Case cases[] = {
        {140, 0, {}},    {141, 0, {0}},    {2609, 0, {0}},  {2610, 0, {}},   {2800, 0, {}},
        {3000, 2, {17}}, {20000, 1, {}},   {22731, 1, {12}}, {43899, 1, {15}}, {43900, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play::tutorial_caption_frames(c.shindo, static_cast<Language>(c.language)), c.frames) << c.shindo << " " << c.language;
}

TEST(Hud, CaptionsAreDrawnInTheTutorialOnly) {
    // Song 1 runs at the same time and in the same language as the tutorial, so only the song id
    // can account for its missing caption.
    for (const int song : {play::kTutorialSongId, 1}) {
        Rig rig;
        gs().SONG_ID = song;
        gs().LANGUAGE = Language::zh;
        rig.st.SHINDO = 6000;
        const auto captions = rig.frame_draws("game_tutorial");
        ASSERT_EQ(captions.size(), song == play::kTutorialSongId ? 1u : 0u);
        if (!captions.empty()) {
            EXPECT_EQ(captions[0].frame, 10);
            EXPECT_DOUBLE_EQ(captions[0].y, 1080 * 0.2);
        }
    }
}

TEST(Hud, ThePauseButtonShowsWhilePlayingAndThePressedLookWhileHeld) {
    Rig rig;
    auto button = rig.frame_draws("game_pause_button");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].frame, 0);
    EXPECT_DOUBLE_EQ(button[0].alpha, 0.6);
    // The Rig leaves run_pause false, so the press changes only the button's look and cannot open
    // the menu. The pointer is still down when the test sets the pause state itself below.
    rig.session->pointer_down(3, 1900, 150);
    button = rig.frame_draws("game_pause_button");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].frame, 1);
    rig.st.pause = play::kMenuOpen;
    EXPECT_TRUE(rig.frame_draws("game_pause_button").empty());
}

TEST(Hud, TheMenuShowsItsItemsWhileOpenOrLeaving) {
    for (const int pause : {play::kMenuOpen, play::kLeaving}) {
        Rig rig;
        rig.st.pause = pause;
        rig.session->pointer_down(0, 960, 700);  // held on back
        const auto items = rig.frame_draws("game_pause_menu");
        ASSERT_EQ(items.size(), 3u);
        // Item i uses frame 2 * i, plus 1 while it is held: 0, 2 and 2 * 2 + 1 = 5 for the third,
        // which the pointer at y 700 is on.
        EXPECT_EQ(items[0].frame, 0);
        EXPECT_EQ(items[1].frame, 2);
        EXPECT_EQ(items[2].frame, 5);
        EXPECT_DOUBLE_EQ(items[0].y, 360);
        EXPECT_DOUBLE_EQ(items[2].y, 720);
    }
}

TEST(Hud, TheResumeRingLosesOneSegmentPerFrame) {
    for (const double timer : {1.0, 30.0, 60.0}) {
        Rig rig;
        rig.st.pause = play::kResuming;
        rig.st.pause_timer = timer;
        const auto ring = rig.frame_draws("game_load");
        // Timers 1, 30 and 60 leave 59, 30 and 0 segments.
        ASSERT_EQ(ring.size(), static_cast<size_t>(60 - timer));
        EXPECT_TRUE(rig.draws("game_pause_menu").empty());
        // At timer 60 the ring is empty, and the corner checks below would index past its end.
        if (ring.empty()) continue;
        // Segment 0 starts at the top of the ring: its corner B lies straight above the centre.
        EXPECT_NEAR(ring[0].vertices[1].x, 960, 1e-3);
        // Corners 1 and 3 are the outer and inner ends of one edge, so the ring spans radii 100 to
        // 110 around (960, 540).
        EXPECT_NEAR(ring[0].vertices[1].y, 540 - 110, 1e-3);
        EXPECT_NEAR(ring[0].vertices[3].y, 540 - 100, 1e-3);
        // Segments run counter-clockwise: the second lies left of the first.
        if (ring.size() > 1) {
            EXPECT_LT(ring[1].vertices[0].x, ring[0].vertices[0].x);
        }
    }
}

TEST(Hud, TheSongNameTypesInTwoFramesPerCharacter) {
    struct Case {
        double timeline;
        int shown;  // characters of the 30-character name; -1: not drawn
    };
    // The count is (timeline - 100) / 2 rounded down and capped at the name's length: 101 gives 0
    // and draws nothing, 130 gives 15, 160 gives all 30, and 400 stays at 30.
    const Case cases[] = {{101, -1}, {102, 1}, {130, 15}, {160, 30}, {400, 30}};
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    for (const Case& c : cases) {
        Rig rig;
        gs().SONG_NAME = name;
        gs().SONG_HARD = 2;
        rig.st.timeline = c.timeline;
        rig.session->frame();
        std::vector<DrawCall> name_copies;
        // Picks the name out of the frame's other texts by its height on the screen; the band of 6
        // to 8 has to take in the outline copies as well as the body.
        for (const DrawCall& d : rig.session->draws())
            if (d.kind == DrawCall::Kind::Text && d.y >= 6 && d.y <= 8) name_copies.push_back(d);
        if (c.shown < 0) {
            EXPECT_TRUE(name_copies.empty()) << c.timeline;
            continue;
        }
        // Four outline copies and the body. The body comes last so that it lies over the outline,
        // which is why back() is the white one and the first copy has the difficulty's colour.
        ASSERT_EQ(name_copies.size(), 5u) << c.timeline;
        const DrawCall& body = name_copies.back();
        EXPECT_EQ(body.text, name.substr(0, c.shown));
        EXPECT_DOUBLE_EQ(body.x, 960);
        EXPECT_EQ(body.color, pf::kWhite);
        EXPECT_EQ(name_copies[0].color, (pf::Rgb{255, 0, 0}));  // Hard's outline
    }
}

TEST(Hud, TheAllComboBannerSpreadsAndTheFlashFades) {
    Rig rig;
    rig.st.allcombo_flag = 2;
    rig.st.allcombo_timer = 10;
    const auto pieces = rig.frame_draws("game_allcombo");
    ASSERT_EQ(pieces.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pieces[i].frame, i);
        // Piece 4 stays at the centre and the rest stand 90 apart at timer 10, from 600 for piece
        // 0 to 1320 for piece 8.
        EXPECT_DOUBLE_EQ(pieces[i].x, 960 + (i - 4) * 90.0);
        EXPECT_DOUBLE_EQ(pieces[i].alpha, 0.8);
    }
    const auto bar = rig.draws("fade_white");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_DOUBLE_EQ(bar[0].x, 960 - 1000);
    EXPECT_DOUBLE_EQ(bar[0].xscale, 2000);
    EXPECT_DOUBLE_EQ(bar[0].yscale, 2);

    // Replaces the Rig's drawing with the flash alone, as the banner's bar uses the same image and
    // would be counted too.
    rig.probe->draw = [&rig] { play::draw_allcombo_flash(rig.st); };
    const auto flash = rig.frame_draws("fade_white");
    ASSERT_EQ(flash.size(), 1u);
    // The alpha falls by 1/60 per timer step from 0.5: about 0.333 at 10 and 0 at 30, where
    // nothing is drawn any more.
    EXPECT_NEAR(flash[0].alpha, 0.5 - 10.0 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(flash[0].xscale, 1920);
    rig.st.allcombo_timer = 30;
    EXPECT_TRUE(rig.frame_draws("fade_white").empty());
}
