/*
 * Works on a note list in which a hold node names its parent by index in that same list. Sorting
 * and dropping notes move those indices, so both rebuild the links through an old-to-new table
 * before they replace the list. Touch counting follows the links to treat a whole hold chain as
 * one finger. The chart text derives its ids from list positions, so the notes must already be in
 * time order when it is written.
 */
#include "chart_notes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>

namespace content::charts {

namespace {

using chart::is_hold_node;

// Root of every note's hold chain (itself for a head).
std::vector<int> chain_roots(const NoteList& notes) {
    // Parents may stand anywhere in the list, but the links must not form a loop, or the walk up
    // never ends.
    std::vector<int> root(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        int r = static_cast<int>(i);
        while (is_hold_node(notes[r].kind) && notes[r].parent >= 0) r = notes[r].parent;
        root[i] = r;
    }
    return root;
}

// Notes this close in time are played as one chord.
constexpr double kSameTimeMs = 1.0;

std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace

void sort_by_time(NoteList& notes) {
    std::vector<int> order(notes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (notes[a].ms != notes[b].ms) return notes[a].ms < notes[b].ms;
        // At equal times heads and plain notes go before hold nodes; remaining ties keep their old
        // order.
        return !is_hold_node(notes[a].kind) && is_hold_node(notes[b].kind);
    });
    // Inverse of `order`: with order {2, 0, 1}, where is {1, 2, 0}, so a parent index of 2 becomes
    // 0.
    std::vector<int> where(notes.size());
    for (size_t i = 0; i < order.size(); ++i) where[order[i]] = static_cast<int>(i);
    NoteList sorted;
    sorted.reserve(notes.size());
    for (int i : order) {
        ChartNote n = notes[i];
        if (n.parent >= 0) n.parent = where[n.parent];
        sorted.push_back(n);
    }
    notes = std::move(sorted);
}

std::vector<int> touches_at_notes(const NoteList& notes) {
    const std::vector<int> root = chain_roots(notes);
    std::vector<double> chain_end(notes.size(), -1);
    for (size_t i = 0; i < notes.size(); ++i)
        chain_end[root[i]] = std::max(chain_end[root[i]], notes[i].ms);
    std::vector<int> count(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        const double t = notes[i].ms;
        std::set<int> touches;
        for (size_t j = 0; j < notes.size(); ++j) {
            // Inserting the root rather than the note counts two nodes of one chain once.
            if (std::abs(notes[j].ms - t) < kSameTimeMs) touches.insert(root[j]);
            // Only chains with some length can be held between their notes: a hold from 1000 to
            // 2000 ms gives a tap at 1500 a count of 2.
            const bool root_of_chain = static_cast<int>(j) == root[j] && chain_end[j] > notes[j].ms;
            if (root_of_chain && notes[j].ms < t && t < chain_end[j]) touches.insert(static_cast<int>(j));
        }
        count[i] = static_cast<int>(touches.size());
    }
    return count;
}

int peak_touches(const NoteList& notes) {
    const std::vector<int> count = touches_at_notes(notes);
    return count.empty() ? 0 : *std::max_element(count.begin(), count.end());
}

void drop_notes(NoteList& notes, const std::vector<bool>& drop) {
    // -1 marks a dropped note, so a kept node whose parent went ends up with no parent.
    std::vector<int> where(notes.size(), -1);
    NoteList kept;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (drop[i]) continue;
        where[i] = static_cast<int>(kept.size());
        kept.push_back(notes[i]);
    }
    for (ChartNote& n : kept)
        if (n.parent >= 0) n.parent = where[n.parent];
    notes = std::move(kept);
}

std::string chart_text(const SongScore& score, const NoteList& notes) {
    std::string out;
    out += "#OFFSET=" + number(score.offset_s) + ";\n";
    out += "#BPM_NUMBER=" + std::to_string(score.tempo.size()) + ";\n";
    out += "#BEAT=" + number(score.beat) + ";\n";
    for (size_t i = 0; i < score.tempo.size(); ++i) {
        out += "#BPM[" + std::to_string(i) + "]=" + number(score.tempo[i].bpm) + ";\n";
        out += "#BPMS[" + std::to_string(i) + "]=" + number(score.tempo[i].measure) + ";\n";
    }
    // Ids count from 1 in time order; a node names its parent's id.
    for (size_t i = 0; i < notes.size(); ++i) {
        const ChartNote& n = notes[i];
        // Index 0 becomes id 1, which leaves 0 free to mean no parent.
        const int oya = n.parent >= 0 ? n.parent + 1 : 0;
        out += "<" + std::to_string(i + 1) + "><" + std::to_string(n.kind) + "><" + number(n.measure) + "><" +
               number(n.pos) + "><" + number(n.width) + "><0><" + std::to_string(oya) + ">\n";
    }
    return out;
}

}  // namespace content::charts
