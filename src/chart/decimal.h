// Reading numbers out of chart text: decimal only, whatever the process locale is.
#pragma once
#include <optional>
#include <string_view>

namespace chart {

// The value of a decimal text such as "12", "-0.5", ".25", "+3" or "1e-3". Blanks around the
// number are allowed; anything else in the text (letters, a second number, hex, "inf", "nan")
// makes it not a number, and so does a value too large or too small for a double.
std::optional<double> read_decimal(std::string_view text);

// The same text read as a whole number within [lo, hi]; fractions make it not a whole number.
std::optional<int> read_whole(std::string_view text, int lo, int hi);

}  // namespace chart
