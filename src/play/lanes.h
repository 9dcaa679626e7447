// The lane geometry of the play field: 16 lanes of 100 units, lane 0's left edge at x -800.
#pragma once

namespace play {

// The field's x of the lane edge at `pos` (any fraction of a lane, as holds slide).
inline double lane_x(double pos) { return -800 + pos * 100; }

}  // namespace play
