/*
 * Checks the camera easing and the drawing of the play field by filling in a play record by hand,
 * running one headless frame and reading back the logged draw calls of an image. `Rig` resets the
 * global game state in its constructor, so the tests set `gs()` fields after creating it, and a
 * fresh rig per case keeps cases apart. `frame_draws` runs a frame before it reads, while `draws`
 * only reads the frame just run, so several images can be compared within one frame. A song moment
 * lies at z = (ms - SHINDO) x SPEED x 2, and a lane position p at x = -800 + 100 x p.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "draw_rig.h"
#include "input/pointer.h"

using namespace drawtest;
using pf::Vec3;

// A call closes 2% of the gap to 800, and does nothing up to and including timeline 30.
TEST(CameraEasing, TheEyeRisesTowardEightHundredFromThe31stFrameOn) {
    struct Case {
        double timeline;
        double start_y;
        double expected;
    };
    // At timeline 31 the eye moves from 0 by 800 x 0.02 = 16, and from 500 by 300 x 0.02 = 6.
    // Starting at 800 there is no gap left, so it must stay put without overshooting.
    const Case cases[] = {{0, 0, 0}, {30, 0, 0}, {31, 0, 16}, {31, 500, 506}, {200, 800, 800}};
    for (const Case& c : cases) {
        play::PlayState st;
        st.timeline = c.timeline;
        st.camera_y = c.start_y;
        play::ease_camera(st);
        EXPECT_DOUBLE_EQ(st.camera_y, c.expected) << "timeline " << c.timeline;
    }
    play::PlayState st;
    st.timeline = 31;
    // The timeline stays at 31 while the steps add up. Each leaves 98% of the gap, so after 50
    // calls the gap is 800 x 0.98^50; the tolerance allows for rounding over the repeated steps.
    for (int n = 0; n < 50; ++n) play::ease_camera(st);
    EXPECT_NEAR(st.camera_y, 800 * (1 - std::pow(0.98, 50)), 1e-9);
}

// The half depth grows with the speed: 4 x SPEED on top of 64, or on top of 16 for kind 7. At
// SPEED 3 that gives 76 and 28. Position 3 with width 2 spans x from -800 + 300 = -500 to -300.
TEST(FieldRenderer, NoteHeadsStandAtTheirSongMomentWithTheirKindsLook) {
    struct Case {
        int kind;
        double speed;
        double t;  // ms after SHINDO
        int frame;
        double half_depth;
        double height;
    };
    // The last case keeps (ms - SHINDO) x SPEED at 15000, below the 16000 at which notes stop
    // being drawn, although the note is 15 seconds ahead.
    const Case cases[] = {
        {1, 3, 1000, 1, 64 + 12, 4},
        {5, 3, 1000, 0, 64 + 12, 4},
        {7, 3, 1000, 0, 16 + 12, 3},
        {1, 10, 250, 1, 64 + 40, 4},
        {7, 1, 15000, 0, 16 + 4, 3},
    };
    for (const Case& c : cases) {
        Rig rig;
        gs().SPEED = c.speed;
        rig.st.SHINDO = 4000;
        rig.st.onpu = {note(4000 + c.t, c.kind, 3, 2)};
        // A kind-7 note needs a parent, which its last argument names by index: here note 0, a
        // kind-5 start. That start is 1000 ms past but still unjudged, so it draws a head too;
        // hence two heads are expected and the last one is examined.
        if (c.kind == 7) rig.st.onpu = {note(3000, 5, 3, 2), note(4000 + c.t, 7, 3, 2, 0)};
        const auto heads = rig.frame_draws("game_onpu");
        ASSERT_EQ(heads.size(), c.kind == 7 ? 2u : 1u) << "kind " << c.kind;
        const DrawCall& h = heads.back();
        EXPECT_EQ(h.frame, c.frame);
        const double zc = c.t * c.speed * 2;
        EXPECT_DOUBLE_EQ(min_of(h, &Vec3::z), zc - c.half_depth);
        EXPECT_DOUBLE_EQ(max_of(h, &Vec3::z), zc + c.half_depth);
        EXPECT_DOUBLE_EQ(min_of(h, &Vec3::x), -500);
        EXPECT_DOUBLE_EQ(max_of(h, &Vec3::x), -300);
        EXPECT_DOUBLE_EQ(h.vertices[0].y, c.height);
        EXPECT_EQ(h.blend, pf::Blend::Normal);
    }
}

// The visual correction draws notes and holds as at SHINDO + OFFSET_VISUAL; the judgement and
// the effects keep SHINDO.
TEST(FieldRenderer, TheVisualCorrectionMovesWhereNotesAndHoldsAreDrawn) {
    // A positive correction brings notes nearer, a negative one pushes them away. With 40 the head
    // at 4500 is centred on (500 - 40) x 6 = 2760; with -25 it is centred on 525 x 6 = 3150.
    for (const double visual : {0.0, 40.0, -25.0}) {
        Rig rig;
        gs().SPEED = 3;
        gs().OFFSET_VISUAL = visual;
        rig.st.SHINDO = 4000;
        rig.st.onpu = {note(4500, 5, 3, 2), note(5000, 6, 3, 2, 0)};
        const auto heads = rig.frame_draws("game_onpu");
        // The kind-6 node draws no head of its own, so only the kind-5 start is counted; the node
        // shows through the far end of the hold body checked below.
        ASSERT_EQ(heads.size(), 1u);
        const double zc = (500 - visual) * 3 * 2;
        EXPECT_DOUBLE_EQ((min_of(heads[0], &Vec3::z) + max_of(heads[0], &Vec3::z)) / 2, zc) << visual;
        const auto bodies = rig.frame_draws("game_nagaoshi");
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_DOUBLE_EQ(max_of(bodies[0], &Vec3::z), (1000 - visual) * 3 * 2) << visual;
    }
}

// A judged note stays visible until it reaches the line, while a pending one is still drawn after
// passing it. The far limit is exclusive: 15990 is drawn, 16000 is not.
TEST(FieldRenderer, NotesShowFromTheFieldsFarEndUntilJudgedOrAtTheLine) {
    struct Case {
        double d;  // (ms - SHINDO) x SPEED
        int result;
        bool drawn;
    };
    const Case cases[] = {
        {15990, 0, true}, {16000, 0, false}, {300, 2, true}, {0, 2, false}, {0, 0, true}, {-600, 0, true}, {-600, 1, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        gs().SPEED = 2;
        rig.st.SHINDO = 5000;
        // Dividing by the speed of 2 turns the wanted distance back into milliseconds: d = 300
        // puts the note 150 ms after SHINDO, at 5150.
        rig.st.onpu = {note(5000 + c.d / 2, 1, 0, 1, 0, c.result)};
        EXPECT_EQ(rig.frame_draws("game_onpu").size(), c.drawn ? 1u : 0u) << "d " << c.d << " result " << c.result;
    }
}

TEST(FieldRenderer, NotesMoreThanFivePlacesBeforeTheFirstPendingOneAreNotDrawn) {
    Rig rig;
    rig.st.SHINDO = 0;
    for (int i = 0; i < 8; ++i) rig.st.onpu.push_back(note(100 + i, 1, 0, 1));
    // `shindo` is the index of the first pending note, unlike `SHINDO`, which is the song time.
    // With index 7 the drawing starts at 7 - 5 = 2, even though the earlier notes are unjudged and
    // within the field.
    rig.st.shindo = 7;
    EXPECT_EQ(rig.frame_draws("game_onpu").size(), 6u);  // notes 2..7
}

// The start must be strictly past: at exactly 1000 the body still waits in frame 2. After that the
// timeline picks the look: 0 and 2 give frame 0, while 3, 4 and 8 give frame 1, and 10 is back at
// 0.
TEST(FieldRenderer, HoldBodiesWaitInFrameTwoAndFlashOnceTheirStartHasPassed) {
    struct Case {
        double shindo;
        double timeline;
        int frame;
    };
    const Case cases[] = {{900, 3, 2}, {1000, 4, 2}, {1001, 0, 0}, {1001, 2, 0}, {1001, 3, 1}, {1001, 4, 1}, {1500, 8, 1}, {1500, 10, 0}};
    for (const Case& c : cases) {
        Rig rig;
        rig.st.SHINDO = c.shindo;
        rig.st.timeline = c.timeline;
        // A hold of three nodes: a start, a kind-6 bend and a kind-7 end.
        rig.st.onpu = {note(1000, 5, 2, 2), note(2000, 6, 4, 2, 0), note(3000, 7, 6, 4, 1)};
        const auto bodies = rig.frame_draws("game_nagaoshi");
        ASSERT_EQ(bodies.size(), 2u);
        // Both segments share one frame although the second begins at the bend, still ahead at
        // 2000. The look therefore follows the start of the whole hold, not the near node of the
        // segment.
        for (const DrawCall& b : bodies) EXPECT_EQ(b.frame, c.frame) << "shindo " << c.shindo << " timeline " << c.timeline;
        // The second segment runs from the bend's lane span (near) to the end's (far).
        const DrawCall& seg = bodies[1];
        const double speed = gs().SPEED;
        // Corners 0 and 1 are the far left and right, 2 and 3 the near ones. The end at position 6
        // with width 4 spans -200 to 200, the bend at position 4 with width 2 spans -400 to -200.
        // With SHINDO at 1500 the far z is 1500 x 6 = 9000 and the near z 3000.
        EXPECT_DOUBLE_EQ(seg.vertices[0].x, -200);
        EXPECT_DOUBLE_EQ(seg.vertices[1].x, 200);
        EXPECT_DOUBLE_EQ(seg.vertices[0].z, (3000 - c.shindo) * speed * 2);
        EXPECT_DOUBLE_EQ(seg.vertices[2].x, -400);
        EXPECT_DOUBLE_EQ(seg.vertices[3].x, -200);
        EXPECT_DOUBLE_EQ(seg.vertices[2].z, (2000 - c.shindo) * speed * 2);
        const auto edges = rig.draws("game_nagaoshi_kawa");
        // Two edge strips per segment, those of the first segment before those of the second.
        ASSERT_EQ(edges.size(), 4u);
        EXPECT_DOUBLE_EQ(edges[3].vertices[0].x, 200 - 30);  // right edge of the second segment
        EXPECT_EQ(edges[3].frame, 1);
        EXPECT_EQ(seg.blend, pf::Blend::Add);
    }
}

TEST(FieldRenderer, HoldSegmentsOutsideTheirWindowAreSkipped) {
    struct Case {
        double bend_ms;
        double shindo;
        int first_pending;
        size_t segments;
    };
    // A hold 1000 -> bend -> 8000 ms at SPEED 3: a segment shows while its near node is less than
    // 16000 / 3 ms ahead and its far node less than 200 / 3 ms behind.
    const Case cases[] = {
        {2000, 0, 0, 2},
        {7000, 0, 0, 1},     // the second segment begins beyond the field's far end
        {2000, 2060, 0, 2},  // the first segment's far node 180 behind
        {2000, 2070, 0, 1},  // 210 behind: gone
        {2000, 2070, 8, 0},  // both later nodes lie more than five places before the first pending note
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.st.SHINDO = c.shindo;
        rig.st.onpu = {note(1000, 5, 0, 1), note(c.bend_ms, 6, 0, 1, 0), note(8000, 7, 0, 1, 1)};
        // Six single notes bring the table to nine entries, so that index 8 is a real note when it
        // serves as the first pending one. They are of kind 1 and add no hold body to the count.
        for (int i = 0; i < 6; ++i) rig.st.onpu.push_back(note(9000 + i, 1, 0, 1));
        rig.st.shindo = c.first_pending;
        EXPECT_EQ(rig.frame_draws("game_nagaoshi").size(), c.segments)
            << "bend " << c.bend_ms << " shindo " << c.shindo << " first pending " << c.first_pending;
    }
}

// Dividing into n parts takes n + 1 lines, borders included. RAIL_NUMBER 3 gives 8 parts of 200
// and 9 lines; 0 gives one part, so both of its lines are borders with the wider half width of 48.
TEST(FieldRenderer, TheFieldIsDividedIntoTwoToTheRailNumberParts) {
    for (int rail = 0; rail <= 4; ++rail) {
        Rig rig;
        gs().RAIL_NUMBER = rail;
        const auto lines = rig.frame_draws("game_line");
        const int parts = 1 << rail;
        ASSERT_EQ(lines.size(), static_cast<size_t>(parts + 1)) << "rail " << rail;
        for (int i = 0; i <= parts; ++i) {
            const double centre = -800 + i * 1600.0 / parts;
            const double half = (i == 0 || i == parts) ? 48 : 16;
            EXPECT_DOUBLE_EQ(min_of(lines[i], &Vec3::x), centre - half);
            EXPECT_DOUBLE_EQ(max_of(lines[i], &Vec3::x), centre + half);
            EXPECT_DOUBLE_EQ(min_of(lines[i], &Vec3::z), -500);
        }
    }
}

// The rails mirror each other: the inner edge meets the field border at height 0 and the outer
// edge lies 100 further out at height 32. The remaining counts are read from the same frame.
TEST(FieldRenderer, RailsSlopeUpOutsideTheFieldAndAreAdded) {
    Rig rig;
    const auto left = rig.frame_draws("game_rail_left");
    const auto right = rig.draws("game_rail_right");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    const std::vector<Vec3> l = left[0].vertices, r = right[0].vertices;
    EXPECT_DOUBLE_EQ(l[0].x, -900);
    EXPECT_DOUBLE_EQ(l[0].y, 32);
    EXPECT_DOUBLE_EQ(l[1].x, -800);
    EXPECT_DOUBLE_EQ(l[1].y, 0);
    EXPECT_DOUBLE_EQ(r[1].x, 900);
    EXPECT_DOUBLE_EQ(r[1].y, 32);
    EXPECT_DOUBLE_EQ(max_of(right[0], &Vec3::z), 1000);
    EXPECT_EQ(left[0].blend, pf::Blend::Add);
    EXPECT_EQ(rig.draws("game_pandingline").size(), 1u);
    EXPECT_EQ(rig.draws("game_pad").size(), 1u);
    EXPECT_EQ(rig.draws("game_back").size(), 45u);
}

// `max_touch` does not simply cut off device numbers: devices that yield no marker let the scan go
// further. With a limit of 2, devices 0 and 1 held below leave out device 2, but device 0 held
// above lets device 2 in.
TEST(FieldRenderer, TouchMarkersStandAtHeldDevicesInTheLowerHalf) {
    struct Held {
        int device;
        bool lower;
    };
    struct Case {
        int max_touch;
        std::vector<Held> held;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {10, {{0, true}, {4, false}, {9, true}}, {0, 9}},
        {2, {{0, true}, {1, true}, {2, true}}, {0, 1}},
        {2, {{0, false}, {1, true}, {2, true}}, {1, 2}},  // a device held above widens the scan
        {2, {{5, true}}, {5}},                            // idle devices widen it too
        {2, {{9, true}}, {}},                             // device 9 is never reached
        {2, {{3, true}, {8, true}}, {3, 8}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.st.max_touch = c.max_touch;
        // Each device at a field x of its own: 100 x device.
        for (const Held& h : c.held)
            rig.session->pointer_down(h.device, 960 + h.device * 100 * 928.0 / 800, h.lower ? 900 : 300);
        const auto markers = rig.frame_draws("game_touch");
        ASSERT_EQ(markers.size(), c.marked.size()) << "max_touch " << c.max_touch;
        // The clock has to be read before another frame runs, because the marker's top edge
        // follows a cosine of it, shifted by the device number.
        const double clock = rig.session->now_ms();
        for (size_t k = 0; k < markers.size(); ++k) {
            const int d = c.marked[k];
            EXPECT_NEAR(min_of(markers[k], &Vec3::x), d * 100 - 32, 1e-6);
            EXPECT_NEAR(max_of(markers[k], &Vec3::y), 800 + 100 * std::cos(clock / 2000 + d), 1e-3);
            EXPECT_DOUBLE_EQ(min_of(markers[k], &Vec3::y), -32);
            EXPECT_EQ(markers[k].blend, pf::Blend::Add);
        }
    }
}

// Combo and score digits use the same image, with the combo's drawn first, so the score's begin at
// index n. The score keeps at least three digits: 5.25 reads 05.2, and 100 adds a fourth.
TEST(FieldRenderer, WallsReadTheComboAndTheScore) {
    struct Case {
        double combo, score;
        std::vector<int> combo_digits;  // units first, as drawn
        std::vector<int> score_digits;  // tenths, units, tens[, hundreds]
    };
    const Case cases[] = {
        {0, 0, {0}, {0, 0, 0}},
        {123, 5.25, {3, 2, 1}, {2, 5, 0}},
        {40, 100, {0, 4}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Rig rig;
        gs().COMBO = c.combo;
        gs().SCORE = c.score;
        const auto numbers = rig.frame_draws("game_number");
        ASSERT_EQ(numbers.size(), c.combo_digits.size() + c.score_digits.size()) << "combo " << c.combo;
        const size_t n = c.combo_digits.size();
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(numbers[i].frame, c.combo_digits[i]);
            EXPECT_DOUBLE_EQ(numbers[i].vertices[0].x, -1000);
            // For a combo of 123 the units digit begins at 550 + 2 x 500 = 1550, the tens at 1050
            // and the hundreds at 550.
            EXPECT_DOUBLE_EQ(min_of(numbers[i], &Vec3::z), 550 + 500.0 * (n - i - 1));  // leading digit nearest
        }
        for (size_t i = 0; i < c.score_digits.size(); ++i) EXPECT_EQ(numbers[n + i].frame, c.score_digits[i]);
        if (c.score >= 100) {
            EXPECT_DOUBLE_EQ(numbers.back().vertices[0].y, 600);
        }
        const auto marks = rig.draws("game_mark");
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].frame, 0);  // percent sign, then the point
        EXPECT_EQ(marks[1].frame, 1);
    }
}
