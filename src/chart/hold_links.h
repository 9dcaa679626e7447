// Linking hold nodes (kinds 6 and 7) to their parent records in the time-ordered table.
#pragma once
#include <vector>

#include "chart/chart.h"
#include "chart/note_kind.h"

namespace chart {

// Turns each hold node's `oya` from its parent's chart id into the lowest table index with that
// id, and every other record's `oya` into 0. A hold node whose chain cannot reach a record of
// another kind (its parent id matches no record, its chain loops, or its chain passes through
// such a node) is dropped and reported; the table closes up and every link is renumbered.
// `lines` holds each record's 1-based file line and is kept in step with `notes`.
void oya_narabi(std::vector<onpu>& notes, std::vector<int>& lines,
                std::vector<problem>& problems);

}  // namespace chart
