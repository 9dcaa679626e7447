// Numbers read from and written to the game's text files, alike on every standard library (some
// have no from_chars or to_chars for reals). Kept apart so that every parser's fuzz target links it.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/storage.h"

namespace pf {

// The whole text as one finite number (an optional leading "+" allowed), or false.
bool parse_number(std::string_view text, double& out) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    // strtod (the C locale) stands in for from_chars, which not every standard library has for
    // reals; what it takes beyond decimal texts (blanks first, hexadecimal) is refused before it.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    out = std::strtod(copy.c_str(), &end);
    return errno != ERANGE && end == copy.c_str() + copy.size() && std::isfinite(out);
}

// The shortest text that reads back as exactly the same number: whole numbers without an
// exponent, others with the fewest significant digits that round-trip.
std::string format_number(double v) {
    char buf[64];
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

}  // namespace pf
