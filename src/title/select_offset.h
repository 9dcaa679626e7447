// The panel offset that the select family of light segments follows. The song select screen's
// controller derives from this as well as from pf::Object; the segments find it in the world.
#pragma once

struct select_offset {
    double dif_x = 0;  // how far the panel has slid to the left, in pixels
};

// dif_x of the live select_offset, or 0 when there is none (the segments then stand still).
double current_dif_x();
