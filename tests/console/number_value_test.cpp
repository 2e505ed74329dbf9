// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/console.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ValueCase {
  std::string text;
  double value;
};

void PrintTo(const ValueCase& valueCase, std::ostream* out) {
  *out << '"' << valueCase.text << '"';
}

class NumberValue : public ::testing::TestWithParam<ValueCase> {};

struct NamedByText {
  std::string operator()(const ::testing::TestParamInfo<ValueCase>& row) const {
    return testing::identifierOf(row.param.text);
  }
};

TEST_P(NumberValue, ReadsTheNumberAtTheStartOfTheText) {
  const double value = Console::numberValue(GetParam().text);
  if (std::isinf(GetParam().value)) {
    EXPECT_EQ(value, GetParam().value);
  } else {
    EXPECT_DOUBLE_EQ(value, GetParam().value);
  }
}

INSTANTIATE_TEST_SUITE_P(Decimal, NumberValue,
                         ::testing::Values(ValueCase{"  1 2 5", 125}, ValueCase{"10.75", 10.75}, ValueCase{"1E2", 100},
                                           ValueCase{"word", 0}, ValueCase{"100 word", 100}, ValueCase{"", 0},
                                           ValueCase{"$50", 0}, ValueCase{"50abc", 50}, ValueCase{"-20", -20},
                                           ValueCase{"12.5", 12.5}, ValueCase{"1 000", 1000}, ValueCase{"1,000", 1},
                                           ValueCase{"+5", 5}, ValueCase{"- 5", -5}, ValueCase{".5", 0.5},
                                           ValueCase{"5.", 5}, ValueCase{".", 0}, ValueCase{"-", 0},
                                           ValueCase{"1.2.3", 1.2}, ValueCase{"007", 7}, ValueCase{"0.05", 0.05}),
                         NamedByText{});

INSTANTIATE_TEST_SUITE_P(BlanksTabsAndLineEnds, NumberValue,
                         ::testing::Values(ValueCase{"\t\n 7", 7}, ValueCase{"1\t0\n0\r0", 1000},
                                           // a carriage return is skipped inside a number only
                                           ValueCase{"\r7", 0}, ValueCase{"1 . 5", 1.5}, ValueCase{"1 E 2", 100}),
                         NamedByText{});

INSTANTIATE_TEST_SUITE_P(Exponents, NumberValue,
                         ::testing::Values(ValueCase{"1e2", 100}, ValueCase{"1D2", 100}, ValueCase{"1d-2", 0.01},
                                           ValueCase{"2.5E+1", 25}, ValueCase{"1E", 1}, ValueCase{"1E+", 1},
                                           ValueCase{"1E2E3", 100}, ValueCase{"E5", 0}),
                         NamedByText{});

INSTANTIATE_TEST_SUITE_P(HexAndOctal, NumberValue,
                         ::testing::Values(ValueCase{"&H64", 100}, ValueCase{"&h1f", 31}, ValueCase{"&H7FFF", 32767},
                                           ValueCase{"&H8000", -32768}, ValueCase{"&HFFFF", -1},
                                           ValueCase{"&H0000FFFF", -1}, ValueCase{"&H10000", 65536},
                                           ValueCase{"&HFFFFFFFF", 4294967295.0}, ValueCase{"&HG", 0},
                                           ValueCase{"&H", 0}, ValueCase{"&O17", 15}, ValueCase{"&17", 15},
                                           ValueCase{"&o777", 511}, ValueCase{"&8", 0}, ValueCase{"&O177777", -1},
                                           ValueCase{"&", 0}, ValueCase{"&H1 0", 1},
                                           ValueCase{"&H" + std::string(300, 'F'), kInfinity}),
                         NamedByText{});

// A type mark ends the number like any other character; the value is the
// number as read, whole or not and whatever its size.
INSTANTIATE_TEST_SUITE_P(TypeMarks, NumberValue,
                         ::testing::Values(ValueCase{"50%", 50}, ValueCase{"1.5%", 1.5}, ValueCase{"70000%", 70000},
                                           ValueCase{"12&", 12}, ValueCase{"1E10&", 1E10}, ValueCase{"3.5!", 3.5},
                                           ValueCase{"2#", 2}),
                         NamedByText{});

// Beyond single precision a number is infinite: stored as a single it stays
// infinite, and no bankroll is that large.
INSTANTIATE_TEST_SUITE_P(Extremes, NumberValue,
                         ::testing::Values(ValueCase{"1E38", 1E38}, ValueCase{"1E40", kInfinity},
                                           ValueCase{"-1E40", -kInfinity}, ValueCase{"3.5E38", kInfinity},
                                           ValueCase{"1E999999999", kInfinity},
                                           ValueCase{"1E99999999999999999999999999", kInfinity},
                                           ValueCase{"1E-999999999", 0}, ValueCase{"0E999999999", 0},
                                           ValueCase{"1" + std::string(30, '0'), 1E30},
                                           ValueCase{"1" + std::string(10'000, '0'), kInfinity},
                                           ValueCase{"0." + std::string(10'000, '0') + "1", 0},
                                           ValueCase{std::string(10'000, '0') + "42", 42},
                                           ValueCase{"1234567890123456789012345", 1.23456789012345678E24},
                                           ValueCase{"0.1234567890123456789", 0.123456789012345678}),
                         NamedByText{});

TEST(NumberValueAsSingle, TooLargeForASingleIsInfiniteWhenStored) {
  EXPECT_EQ(static_cast<float>(Console::numberValue("1E40")), std::numeric_limits<float>::infinity());
  EXPECT_EQ(static_cast<float>(Console::numberValue("12.5")), 12.5F);
}

}  // namespace
}  // namespace zandorix
