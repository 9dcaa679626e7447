// The select screen's light effects: the segments that frame the song picture and the spark
// bursts of its buttons.
#pragma once

// Launches the frame segment due on this frame of the screen's timeline, if any (frames 50 to 75).
void launch_frame_segments(double timeline);
// Sparks at (x0 + 10 i - slant j, y0 + 10 j) for i below `columns` and j below `rows`.
void spark_block(double x0, double y0, int columns, int rows, double slant);
// The slanted block of sparks over the start button.
void start_burst();
