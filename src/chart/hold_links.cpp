#include "chart/hold_links.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace chart {
namespace {

enum class Chain : std::uint8_t { unknown, walking, rooted, no_parent, broken, looped };

std::string id_text(double id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", id);
    return buf;
}

// Follows every hold node up its chain once; each record is walked over at most once, so the
// whole table costs linear time whatever shape its chains have.
std::vector<Chain> classify_chains(const std::vector<onpu>& notes, const std::vector<int>& parent) {
    std::vector<Chain> state(notes.size(), Chain::unknown);
    std::vector<int> path;
    for (size_t start = 0; start < notes.size(); ++start) {
        if (!is_hold_node(notes[start].kind) || state[start] != Chain::unknown) continue;
        path.clear();
        Chain end = Chain::rooted;
        for (int j = static_cast<int>(start);; j = parent[j]) {
            if (!is_hold_node(notes[j].kind)) break;
            if (state[j] == Chain::walking) {
                end = Chain::looped;
                break;
            }
            if (state[j] != Chain::unknown) {
                end = state[j] == Chain::no_parent ? Chain::broken : state[j];
                break;
            }
            if (parent[j] < 0) {
                state[j] = Chain::no_parent;
                end = Chain::broken;
                break;
            }
            state[j] = Chain::walking;
            path.push_back(j);
        }
        for (int k : path) state[k] = end;
    }
    return state;
}

}  // namespace

void oya_narabi(std::vector<onpu>& notes, std::vector<int>& lines,
                std::vector<problem>& problems) {
    const size_t n = notes.size();
    // Every id with the lowest table index that carries it, sorted by id for lookups: a stable
    // sort keeps equal ids in table order, so the first of each run is the one to link to.
    struct IdIndex {
        double id;
        int index;
    };
    std::vector<IdIndex> by_id(n);
    for (size_t i = 0; i < n; ++i) by_id[i] = {notes[i].id, static_cast<int>(i)};
    std::stable_sort(by_id.begin(), by_id.end(), [](const IdIndex& a, const IdIndex& b) { return a.id < b.id; });
    by_id.erase(std::unique(by_id.begin(), by_id.end(), [](const IdIndex& a, const IdIndex& b) { return a.id == b.id; }),
                by_id.end());

    std::vector<int> parent(n, -1);
    for (size_t i = 0; i < n; ++i) {
        if (!is_hold_node(notes[i].kind)) continue;
        const double want = notes[i].oya;
        const auto it = std::lower_bound(by_id.begin(), by_id.end(), want,
                                         [](const IdIndex& e, double id) { return e.id < id; });
        if (it != by_id.end() && it->id == want) parent[i] = it->index;
    }

    const std::vector<Chain> state = classify_chains(notes, parent);
    std::vector<int> new_index(n, -1);
    int kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool keep = !is_hold_node(notes[i].kind) || state[i] == Chain::rooted;
        if (keep) {
            new_index[i] = kept++;
            continue;
        }
        std::string message;
        switch (state[i]) {
            case Chain::no_parent:
                message = "hold node's parent id " + id_text(notes[i].oya) + " matches no note";
                break;
            case Chain::looped: message = "hold node's parent chain loops"; break;
            default: message = "hold node's parent chain reaches a note with an unknown parent";
        }
        problems.push_back({lines[i], message + "; the node is dropped"});
    }

    // Kept records keep their order, and a kept hold node's parent is always kept too.
    for (size_t i = 0; i < n; ++i) {
        if (new_index[i] < 0) continue;
        onpu note = notes[i];
        note.oya = is_hold_node(note.kind) ? new_index[parent[i]] : 0;
        notes[new_index[i]] = note;
        lines[new_index[i]] = lines[i];
    }
    notes.resize(kept);
    lines.resize(kept);
}

}  // namespace chart
