// Feeds arbitrary text to the chart reader and checks what the rest of the game relies on: the
// table is in time order, every record is of a known kind and lies within the field's lanes,
// every hold link is an index inside the table, every chain ends at a record that is not a hold
// node, and the tempo map has its closing entry.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "chart/chart.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken chart invariant: %s\n", what);
    std::abort();
}

bool is_hold(int kind) { return kind == 6 || kind == 7; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const chart::Chart c = chart::load_chart(chart::split_lines(text));
    const auto& notes = c.notes;
    const double count = static_cast<double>(notes.size());

    for (std::size_t i = 0; i < notes.size(); ++i) {
        require(std::isfinite(notes[i].ms), "a time is not finite");
        require(i == 0 || notes[i - 1].ms <= notes[i].ms, "the table is not in time order");
        require(notes[i].kind != 0, "a kind-0 record is in the table");
        require(notes[i].kind == 1 || notes[i].kind == 5 || is_hold(notes[i].kind), "a record of no known kind");
        require(notes[i].pos >= 0 && notes[i].width > 0 && notes[i].pos + notes[i].width <= 16,
                "a record reaches outside the field");
        if (!is_hold(notes[i].kind)) {
            require(notes[i].oya == 0, "a record that is no hold node has a parent");
            continue;
        }
        // Walk the chain by hand: every link in range, and no longer than the table.
        double p = notes[i].oya;
        std::size_t steps = 0;
        for (;;) {
            require(p >= 0 && p < count && p == std::floor(p), "a parent is outside the table");
            if (!is_hold(notes[static_cast<std::size_t>(p)].kind)) break;
            require(++steps <= notes.size(), "a parent chain loops");
            p = notes[static_cast<std::size_t>(p)].oya;
        }
        require(chart::oya(notes, static_cast<int>(i)) == static_cast<int>(p),
                "oya() misses the chain's root");
    }

    const chart::TempoMap& t = c.tempo;
    const std::size_t entries = static_cast<std::size_t>(t.BPM_NUMBER) + 1;
    require(t.BPM_NUMBER >= 1 && t.BPM.size() == entries && t.BPMS.size() == entries &&
                t.BPM_REALTIME.size() == entries,
            "the tempo map lacks its closing entry");
    for (const chart::problem& pr : c.problems)
        require(pr.line >= 1 && !pr.message.empty(), "a problem lacks its line or message");
    return 0;
}
