/*
 * Checks how touches and the song clock turn a note into a hit, a miss or one still pending, by
 * stepping a rig through chosen times. Each test builds a JudgeRig, loads notes, then moves its
 * clock with at or run. Input has to be given before the update that is meant to judge it.
 * Outcomes are read from the play state in rig.st and from the counters behind gs(), which also
 * holds the rule set in GAME_DIF.
 */
#include <gtest/gtest.h>

#include "judge_rig.h"
#include "play/lanes.h"

using namespace play;
using playtest::JudgeRig;
using playtest::note;

// One note at 1000 ms on lanes 7..9: its judged span is field x -200..200.
TEST(Judgement, WindowAndSpanOfTheNormalRule) {
    struct Case {
        const char* name;
        double shindo;
        bool touched;
        double field_x, y;
        int result;
    };
    const double low = playtest::kLowerY, high = playtest::kUpperY;
    // The window excludes both ends: 920 is still too early and 1080 is already a miss. The x of
    // 200.87 is about one screen pixel past the edge, since field 200 falls on screen x 1192 and
    // 200.87 on 1193.
    const Case cases[] = {
        {"on the line, centre", 1000, true, 0, low, kHit},
        {"left end of the span counts", 1000, true, -200, low, kHit},
        {"right end of the span counts", 1000, true, 200, low, kHit},
        {"just right of the span", 1000, true, 200.87, low, kPending},
        {"upper half never counts", 1000, true, 0, high, kPending},
        {"80 ms early is outside the window", 920, true, 0, low, kPending},
        {"79.5 ms early hits", 920.5, true, 0, low, kHit},
        {"79.5 ms late hits", 1079.5, true, 0, low, kHit},
        {"80 ms late misses though touched", 1080, true, 0, low, kMissed},
        {"80 ms late misses untouched", 1080, false, 0, low, kMissed},
    };
    JudgeRig rig({});
    for (const Case& c : cases) {
        // One rig serves every case, so judging is off while the finger is lifted, the clock goes
        // back to 0 and the note is loaded afresh. COMBO has to be zero again before each case,
        // because the first three all hit and each expects 1.
        rig.judging = false;
        rig.up(0);
        rig.at(0);
        rig.load({note(1000, 5, 7, 2)});
        rig.judging = true;
        if (c.touched) rig.session().pointer_down(0, playtest::screen_x(c.field_x), c.y);
        rig.at(c.shindo);
        EXPECT_EQ(rig.st.onpu[0].result, c.result) << c.name;
        EXPECT_EQ(gs().COMBO, c.result == kHit ? 1 : 0) << c.name;
        const bool popup = c.result != kPending;
        EXPECT_EQ(rig.st.ht[0].ht_use, popup ? 1 : 0) << c.name;
        if (popup) {
            EXPECT_EQ(rig.st.ht[0].ht_idx, c.result == kHit ? kPopupHit : kPopupMiss) << c.name;
            EXPECT_EQ(rig.st.ht[0].ht_x, 0) << c.name;  // centre of lanes 7..9
        }
    }
}

TEST(Judgement, AutoplayHitsAsTheWindowOpensAndNeverMissesTheNormalBlock) {
    struct Case {
        double game_dif;
        int kind;
        int after_jump;  // one update that leaps over the whole window
    };
    const Case cases[] = {{0, 5, kPending}, {0, 1, kPending}, {2, 5, kPending}, {2, 1, kMissed}};
    for (const Case& c : cases) {
        JudgeRig rig({});
        gs().AUTOPLAY = 1;
        gs().GAME_DIF = c.game_dif;
        rig.load({note(1000, c.kind, 3, 1)});
        // The -1 means no hit yet, and it fails the lower bound below if none comes. Steps of
        // 1000/60 from 800 reach 916.67 and then 933.33, the first update after 920, so the hit is
        // due there.
        double hit_at = -1;
        for (double t = 800; t < 1100 && hit_at < 0; t += 1000.0 / 60) {
            rig.at(t);
            if (rig.st.onpu[0].result == kHit) hit_at = t;
        }
        EXPECT_GT(hit_at, 920) << c.kind << " " << c.game_dif;
        EXPECT_LT(hit_at, 920 + 1000.0 / 60) << c.kind << " " << c.game_dif;

        // Loading again gives a pending note. The updates at 900 and 1100 lie on either side of
        // the window, so none falls inside it.
        rig.load({note(1000, c.kind, 3, 1)});
        rig.at(900);
        rig.at(1100);
        rig.at(5000);
        EXPECT_EQ(rig.st.onpu[0].result, c.after_jump) << c.kind << " " << c.game_dif;
    }
}

// Under GAME_DIF 1 only the two held devices of lowest index count, and device 9 never does.
TEST(Judgement, TwoTouchRuleCountsTheTwoLowestHeldDevicesOnly) {
    struct Held {
        int device;
        double field_x, y;
    };
    struct Case {
        const char* name;
        std::vector<Held> held;
        double game_dif;
        int result;
    };
    const double low = playtest::kLowerY, high = playtest::kUpperY;
    // In the first row devices 0 and 1 are the two lowest, so device 2 is ignored although it is
    // on the note. With 8 and 9 only two are held, so it is the device number and not the count
    // that rules out 9.
    const Case cases[] = {
        {"two lower devices elsewhere block the third", {{0, -700, low}, {1, 700, low}, {2, 0, low}}, 1, kPending},
        {"even when the two lie in the upper half", {{0, 0, high}, {1, 0, high}, {2, 0, low}}, 1, kPending},
        {"a device that is not held leaves room", {{1, 700, low}, {2, 0, low}}, 1, kHit},
        {"device 9 is never examined", {{8, 700, low}, {9, 0, low}}, 1, kPending},
        {"every device counts under the normal rule set", {{0, -700, low}, {1, 700, low}, {9, 0, low}}, 0, kHit},
    };
    for (const Case& c : cases) {
        JudgeRig rig({});
        gs().GAME_DIF = c.game_dif;
        rig.load({note(1000, 5, 7, 2)});
        // All presses come before the single update at 1000, so they are judged together. They go
        // through the session because height matters here and rig.down takes only a field x.
        for (const Held& h : c.held) rig.session().pointer_down(h.device, playtest::screen_x(h.field_x), h.y);
        rig.at(1000);
        EXPECT_EQ(rig.st.onpu[0].result, c.result) << c.name;
    }
}

// Under GAME_DIF 2 a tap note needs a new touch: a press, or a sideways move of more than 10 px.
TEST(Judgement, NewTouchRuleUsesUpATouch) {
    enum class Then { Rest, LiftAndTouch, Move10, Move11 };
    struct Case {
        const char* name;
        Then then;
        int second;
    };
    const Case cases[] = {
        {"a resting finger does not hit the next note", Then::Rest, kMissed},
        {"lifted and put down again it does", Then::LiftAndTouch, kHit},
        {"a move of 10 px is still resting", Then::Move10, kMissed},
        {"a move of 11 px is a new touch", Then::Move11, kHit},
    };
    for (const Case& c : cases) {
        JudgeRig rig({});
        gs().GAME_DIF = 2;
        rig.load({note(1000, 1, 7, 2), note(1300, 1, 7, 2)});
        rig.down(0, 0);
        rig.at(1000);
        ASSERT_EQ(rig.st.onpu[0].result, kHit) << c.name;
        rig.at(1150);
        // The lift gets an update of its own at 1200 before the finger goes down again, all ahead
        // of the second note's window, which opens after 1220.
        if (c.then == Then::LiftAndTouch) rig.up(0);
        rig.at(1200);
        // The moves are in screen pixels. 10 px is about 8.6 field units, so the finger stays well
        // inside the span and only the newness of the touch decides.
        const double x = playtest::screen_x(0);
        if (c.then == Then::LiftAndTouch) rig.down(0, 0);
        if (c.then == Then::Move10) rig.move(0, x + 10);
        if (c.then == Then::Move11) rig.move(0, x + 11);
        rig.at(1300);
        rig.at(1310);
        // At 80 ms past the second note an unhit note becomes a miss; stopping earlier would leave
        // it pending.
        rig.at(1380);
        EXPECT_EQ(rig.st.onpu[1].result, c.second) << c.name;
    }
}

// A mouse is device 0: swept over the field with its button up it is not touching, so it keeps
// the position of its last click and a sideways sweep is no new touch.
TEST(Judgement, AMouseSweptWithItsButtonUpHitsNoTapNote) {
    for (const bool held : {false, true}) {
        JudgeRig rig({});
        gs().GAME_DIF = 2;
        rig.load({note(1000, 1, 7, 2)});
        rig.session().tap(0, playtest::screen_x(-700), playtest::kLowerY);  // a click far left
        rig.at(800);
        if (held) rig.down(0, -700);
        rig.at(900);
        // The steps are judged at 965, 967.5 and 970 ms, all inside the window, but only x 0 lies
        // in the span -200..200. That last step is 290 px long, far more than a new touch needs.
        for (const double x : {-500.0, -250.0, 0.0}) {
            rig.move(0, playtest::screen_x(x));
            rig.at(970 + x / 100);
        }
        rig.run(1000, 1100);
        EXPECT_EQ(rig.st.onpu[0].result, held ? kHit : kMissed) << (held ? "button held" : "button up");
    }
}

// The tap is already lifted when the update at 1000 comes, yet it counts there. The third note's
// window is open by then too and its span holds x 0, so only its different time keeps it pending.
TEST(Judgement, OneNewTouchHitsAChordOfTapNotes) {
    JudgeRig rig({});
    gs().GAME_DIF = 2;
    // Spans -300..100 and -100..300 both hold field x 0; the third note is at another time.
    rig.load({note(1000, 1, 6, 2), note(1000, 1, 8, 2), note(1040, 1, 7, 2)});
    rig.session().tap(0, playtest::screen_x(0), playtest::kLowerY);
    rig.at(1000);
    EXPECT_EQ(rig.st.onpu[0].result, kHit);
    EXPECT_EQ(rig.st.onpu[1].result, kHit);
    EXPECT_EQ(rig.st.onpu[2].result, kPending);
    EXPECT_EQ(gs().COMBO, 2);
}

// A hold from lanes 7..9 at 1000 ms to lanes 9..11 at 2000 ms, followed by the finger.
TEST(Judgement, HoldSparksWhileTouchedAndBreaksAtOnceWhenReleased) {
    JudgeRig rig({});
    rig.load({note(1000, 5, 7, 2), note(2000, 7, 9, 2, 0)});
    // The middle of the hold moves from lane 8 to lane 10 in one second, so at 1500 it is at lane
    // 9, field x 100.
    auto finger_at = [](double t) { return play::lane_x(8 + 2 * (t - 1000) / 1000); };
    rig.down(0, 0);
    rig.at(1000);
    ASSERT_EQ(rig.st.onpu[0].result, kHit);
    rig.at(1050);  // the parent's hit light
    int spark_frames = 0;
    for (double t = 1100; t < 1500; t += 1000.0 / 60) {
        rig.session().pointer_move(0, playtest::screen_x(finger_at(t)), playtest::kLowerY);
        // Read before the update, because the spark rule is checked against the value the frame
        // starts with.
        const double frame = rig.st.timeline;
        rig.at(t);
        const bool fourth = static_cast<long>(frame) % 4 == 1;
        EXPECT_EQ(rig.new_sparks(), fourth ? 5 : 0) << t;  // every half lane across two lanes
        spark_frames += fourth;
        ASSERT_EQ(rig.st.onpu[1].result, kPending) << t;
    }
    // Keeps the loop from passing without a spark frame: about 24 updates with every fourth due
    // give some six.
    EXPECT_GE(spark_frames, 5);
    const double combo = gs().COMBO;
    ASSERT_EQ(combo, 1);

    rig.up(0);
    // The end note's window opens only after 1920, so this miss comes from the release alone.
    rig.at(1500);
    EXPECT_EQ(rig.st.onpu[1].result, kMissed);
    EXPECT_EQ(gs().COMBO, 0);
    EXPECT_EQ(gs().MAXCOMBO, 1);
    // The miss popup stands at the middle of the span at that moment: lanes 8..10, field x 100.
    const auto popups = popup_draws(rig.st);
    ASSERT_FALSE(popups.empty());
    EXPECT_FALSE(popups.back().hit);
    EXPECT_DOUBLE_EQ(popups.back().x, 100);
    // Touching again does not mend it.
    rig.down(0, finger_at(1600));
    rig.at(1600);
    rig.run(1620, 2100);
    EXPECT_EQ(rig.st.onpu[1].result, kMissed);
}

// The node can be hit from just after 1420, but the hit stands only if the hold lasts to 1500. The
// release seen at 1460 takes it back, so HIT falls from 2 to 1.
TEST(Judgement, AHoldNodeHitEarlyIsMissedWhenTheHoldIsReleasedBeforeItsTime) {
    JudgeRig rig({});
    rig.load({note(1000, 5, 7, 2), note(1500, 7, 7, 2, 0)});
    rig.down(0, 0);
    rig.run(1000, 1440);
    ASSERT_EQ(rig.st.onpu[1].result, kHit);  // inside its window while the hold runs
    EXPECT_EQ(gs().HIT, 2);
    rig.up(0);
    rig.at(1460);
    EXPECT_EQ(rig.st.onpu[1].result, kMissed);
    EXPECT_EQ(gs().HIT, 1);
    EXPECT_EQ(gs().COMBO, 0);
}

// The hit is judged at 950, but its light waits for the note's time to pass: at exactly 1000 it is
// still due, and the update at 1001 draws the sparks, once.
TEST(Judgement, AnEarlyHitLightsUpWhenItsTimeHasPassed) {
    JudgeRig rig({});
    rig.load({note(1000, 5, 7, 2)});
    rig.down(0, 0);
    rig.at(950);
    ASSERT_EQ(rig.st.onpu[0].result, kHit);
    EXPECT_EQ(rig.new_sparks(), 0);
    rig.at(1000);
    EXPECT_EQ(rig.st.onpu[0].light, 1);
    rig.at(1001);
    EXPECT_EQ(rig.st.onpu[0].light, 0);
    const auto sparks = spark_draws(rig.st);
    ASSERT_EQ(sparks.size(), 5u);
    for (int j = 0; j < 5; ++j) EXPECT_DOUBLE_EQ(sparks[j].x, -100 + j * 50);
    rig.at(1010);
    EXPECT_EQ(rig.new_sparks(), 0);
}

// The finger rests at field x 0, out of reach of the fourth note on lanes 1..2. The combo runs to
// 3, breaks at 1700 and restarts at 1; 4 hits out of 5 notes give a score of 80.
TEST(Judgement, AMissEndsTheComboAndMaxComboKeepsTheBestRun) {
    JudgeRig rig({});
    rig.load({note(1000, 5, 7, 2), note(1200, 5, 7, 2), note(1400, 5, 7, 2), note(1600, 5, 1, 1),
              note(1800, 5, 7, 2)});
    rig.down(0, 0);
    for (double t : {1000.0, 1200.0, 1400.0, 1700.0, 1800.0}) rig.at(t);
    EXPECT_EQ(rig.st.onpu[3].result, kMissed);
    EXPECT_EQ(gs().COMBO, 1);
    EXPECT_EQ(gs().MAXCOMBO, 3);
    EXPECT_EQ(gs().HIT, 4);
    EXPECT_DOUBLE_EQ(gs().SCORE, 80);
}

// A snd of 1 marks a sound still to be started, and starting clears it without any touch. At
// exactly 880 nothing has started yet; half a millisecond later all but kind 6 have.
TEST(Judgement, NoteSoundsStart120MsAheadExceptForKind6) {
    JudgeRig rig({});
    rig.load({note(1000, 1, 0, 1), note(1000, 5, 2, 1), note(1000, 6, 4, 1, 1), note(1000, 7, 6, 1, 1)});
    rig.at(880);
    for (const chart::onpu& n : rig.st.onpu) EXPECT_EQ(n.snd, 1) << n.kind;
    rig.at(880.5);
    for (const chart::onpu& n : rig.st.onpu) EXPECT_EQ(n.snd, n.kind == 6 ? 1 : 0) << n.kind;
}
