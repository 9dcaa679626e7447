// The timing box's advice taken in one touch: a touch on the box moves OFFSET_GB by the advised
// milliseconds and saves; a second touch puts the old offset back and saves again, and so on.
// A box without advice offers nothing.
#pragma once
#include "result/timing_summary.h"

struct OffsetAdvice {
    bool offered = false;  // the box gives advice
    bool applied = false;  // OFFSET_GB holds `after`
    double before = 0;     // OFFSET_GB as the play left it
    double after = 0;      // OFFSET_GB with the advice applied
};

// The offset the advice leads to: `offset` moved by `advice_ms` (late presses raise it), within
// the range the save file keeps.
double advised_offset(double offset, double advice_ms);

// What the box of a play's timing offers to a player whose offset is `offset`.
OffsetAdvice offer_offset_advice(const TimingSummary& s, double offset);

// A touch on the box: applies the advice, or undoes it once applied; saves either way. Nothing
// without advice.
void touch_offset_advice(OffsetAdvice& a);
