// The score of a play as a percentage of its notes hit.
#pragma once

// hits x 100 / notes, in this one order wherever a score is formed (the play's SCORE, the stored
// best read back), so that equal plays compare equal and a record reads back as the very score
// of the play that set it. No notes score 0.
inline double score_percent(double hits, double notes) { return notes == 0 ? 0 : hits * 100 / notes; }
