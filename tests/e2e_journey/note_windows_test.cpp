// The excuse rule of the real-time plays: which missed notes the frames left a player unsure of.
#include <gtest/gtest.h>

#include <vector>

#include "note_windows.h"

namespace {

// Update clocks every `step` ms from `from` to `to`.
std::vector<double> every(double step, double from = 0, double to = 2000) {
    std::vector<double> c;
    for (double t = from; t <= to; t += step) c.push_back(t);
    return c;
}

TEST(NoteWindows, SteadyFramesOfNineteenASecondOrMoreExcuseNothing) {
    for (const double step : {1000.0 / 60, 1000.0 / 30, 1000.0 / 19})
        for (const double note : {1000.0, 1001.0, 1017.0, 1033.0}) EXPECT_FALSE(journey::unplayable(every(step), note, 80)) << step << " " << note;
}

TEST(NoteWindows, FewerThanThreeUpdatesInTheWindowExcuse) {
    EXPECT_TRUE(journey::unplayable(every(1000.0 / 12), 1000, 80));
    EXPECT_TRUE(journey::unplayable({900, 950, 1000, 1050, 1100}, 1000, 60));  // 950, 1000, 1050: three; 55 ms wide gaps
    EXPECT_TRUE(journey::unplayable({800, 990, 1010, 1200}, 1000, 80));
}

TEST(NoteWindows, AStallJustBeforeOrInTheWindowExcuses) {
    // Steady 60 a second but for a stall of a quarter second into the window (920..1080).
    std::vector<double> c = every(1000.0 / 60, 0, 700);
    for (const double t : every(1000.0 / 60, 950, 2000)) c.push_back(t);
    EXPECT_TRUE(journey::unplayable(c, 1000, 80));
    // A stall that ends three updates before the window leaves time to see the note and touch.
    EXPECT_FALSE(journey::unplayable(c, 1000 + 3 * 1000.0 / 60 + 1, 80));
    // Far from the stall the frames are steady again.
    EXPECT_FALSE(journey::unplayable(c, 1500, 80));
    EXPECT_FALSE(journey::unplayable(c, 300, 80));
}

TEST(NoteWindows, ASlowUpdateAfterTheWindowIsNoExcuse) {
    // The miss is judged in the first update after the window, however late it comes.
    std::vector<double> c = every(1000.0 / 60, 0, 1080);
    c.push_back(1600);
    EXPECT_FALSE(journey::unplayable(c, 1000, 80));
}

}  // namespace
