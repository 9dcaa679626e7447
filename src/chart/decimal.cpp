#include "chart/decimal.h"

#include <charconv>
#include <cmath>

namespace chart {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    // from_chars takes no leading "+", which decimal texts may carry.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> read_whole(std::string_view text, int lo, int hi) {
    const std::optional<double> value = read_decimal(text);
    if (!value || *value != std::trunc(*value) || *value < lo || *value > hi) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace chart
