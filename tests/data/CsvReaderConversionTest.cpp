/*
 * Fixes which cell texts ParseInt and ParseFloat convert and which they refuse. Blanks around a
 * number are allowed, but the rest must be a number as a whole; otherwise the result is an empty
 * optional, which stays distinct from a real 0 or -1. The two differ on grouping commas: 1,000 is
 * a float but not an integer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "data/CSVReader.h"

namespace hl::data {
namespace {

struct IntCase {
    std::string text;
    std::optional<int> want;
};

TEST(CsvReaderConversion, Integers) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit in an int, so
    // negating it would not be an int expression.
    const IntCase cases[] = {
        {"42", 42},
        {"  42\t", 42},
        {"+7", 7},
        {"-7", -7},
        {" -0 ", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},   // overflow
        {"-2147483649", std::nullopt},  // underflow
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"\"3\"", std::nullopt},  // quotes stay in cells and are not numbers
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.want) << "text: [" << c.text << "]";
}

struct FloatCase {
    std::string text;
    std::optional<float> want;
};

TEST(CsvReaderConversion, Floats) {
    const FloatCase cases[] = {
        {"1.5", 1.5f},
        {" 1.5 ", 1.5f},
        {"+2.25", 2.25f},
        {"-2.25", -2.25f},
        {"3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"-2e+2", -200.0f},
        {"1,000", 1000.0f},
        {"1,234,567.5", 1234567.5f},
        {"-1,000.25", -1000.25f},
        {"1e40", std::nullopt},  // beyond float range
        {"-1e40", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5,", std::nullopt},
        {",5", std::nullopt},
        {"1,,5", std::nullopt},
        {"1.5,0", std::nullopt},  // separators only in the integral part
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"+-1", std::nullopt},
        {"1 e3", std::nullopt},
    };
    // Compares exactly and not within a tolerance: 1.5E-2 must give the very float that the
    // literal 0.015f does.
    for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.want) << "text: [" << c.text << "]";
}

}  // namespace
}  // namespace hl::data
