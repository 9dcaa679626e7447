// Helpers for writing charts inline in tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"

namespace chart_test {

inline chart::Chart load(std::string_view text) {
    return chart::load_chart(chart::split_lines(text));
}

// The fields a table comparison cares about, in table order.
inline std::vector<std::vector<double>> rows(const chart::Chart& c) {
    std::vector<std::vector<double>> out;
    for (const chart::onpu& n : c.notes)
        out.push_back({n.id, double(n.kind), n.ichi, n.ms, n.pos, n.width, n.up, n.oya});
    return out;
}

inline std::vector<double> ids(const chart::Chart& c) {
    std::vector<double> out;
    for (const chart::onpu& n : c.notes) out.push_back(n.id);
    return out;
}

inline std::vector<int> problem_lines(const chart::Chart& c) {
    std::vector<int> out;
    for (const chart::problem& p : c.problems) out.push_back(p.line);
    return out;
}

}  // namespace chart_test
