// The small laser frame that assembles around the player panel: one segment creator launched on
// each of the frames 200, 210, ..., 250 of the screen's timeline.
#pragma once

// Launches the creator due when the update finds the timeline at `t`, if any.
void launch_result_frame(double t);
