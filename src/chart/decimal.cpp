#include "chart/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace chart {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    // A leading "+" is allowed once.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    // strtod (the game keeps the C locale) rather than from_chars, which not every standard
    // library has for reals; what strtod takes beyond decimal texts (blanks first, hexadecimal)
    // is refused before it.
    if (text.empty() || is_blank(text.front()) || text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> read_whole(std::string_view text, int lo, int hi) {
    const std::optional<double> value = read_decimal(text);
    if (!value || *value != std::trunc(*value) || *value < lo || *value > hi) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace chart
