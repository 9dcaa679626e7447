/*
 * Checks how chart number texts are read: read_decimal must take a whole text or nothing, and
 * read_whole adds a range and refuses fractions.
 */
#include <gtest/gtest.h>

#include <optional>

#include "chart/decimal.h"

namespace {

struct DecimalCase {
    const char* text;
    std::optional<double> value;
};

TEST(ReadDecimal, ReadsDecimalTextsAndRejectsEverythingElse) {
    const DecimalCase cases[] = {
        {"12", 12},         {"-0.5", -0.5},     {".25", 0.25},      {"5.", 5},
        {"+3", 3},          {"1e-3", 0.001},    {"  7\t", 7},       {"-0", 0},
        {"", std::nullopt}, {"  ", std::nullopt}, {"1x", std::nullopt}, {"1 2", std::nullopt},
        {"1,5", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e400", std::nullopt}, {"+-1", std::nullopt},
        {"--1", std::nullopt}, {"+", std::nullopt}, {"0.5;", std::nullopt},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals, so a rejected text differs from one that reads as 0. The "-0" case
        // passes because negative zero equals zero.
        EXPECT_EQ(chart::read_decimal(c.text), c.value);
    }
}

// The value decides, not the spelling: "10.0" is whole, and the upper bound itself is allowed.
TEST(ReadWhole, AcceptsOnlyWholeValuesInsideTheRange) {
    EXPECT_EQ(chart::read_whole("3", 1, 10), 3);
    EXPECT_EQ(chart::read_whole("10.0", 1, 10), 10);
    EXPECT_EQ(chart::read_whole("2.5", 1, 10), std::nullopt);
    EXPECT_EQ(chart::read_whole("0", 1, 10), std::nullopt);
    EXPECT_EQ(chart::read_whole("11", 1, 10), std::nullopt);
    EXPECT_EQ(chart::read_whole("1e300", 1, 10), std::nullopt);
}

}  // namespace
