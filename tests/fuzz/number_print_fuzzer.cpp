// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Both number prints of any single-precision value, NaNs and infinities
// included: the plain print and the money field "##,###" of the results.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "fuzz/fuzz_check.hpp"

namespace zandorix {
namespace {

constexpr std::string_view kMoneyLabel = "  YOUR BANKROLL WAS:  $";
constexpr std::size_t kFieldWidth = 6;  // "##,###"
constexpr std::size_t kOverflowInFull = 4;
// Sign, 7 digits, point, E, exponent sign and three digits, trailing blank.
constexpr std::size_t kLongestPlainText = 15;
constexpr int kPrintedDigits = 7;
// The reading back rounds too, by a few units of a double's last place.
constexpr double kReadingSlack = 4 * std::numeric_limits<double>::epsilon();

// Rounded to 7 significant digits: off by at most half a unit of the 7th
// digit of the number printed (a tie such as 8.0078125 by exactly that).
bool isRoundedTo7Digits(double read, double value) {
  if (read == 0.0 || value == 0.0) {
    return read == value;
  }
  const double halfUnit = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(read))) - (kPrintedDigits - 1));
  return std::fabs(read - value) <= halfUnit + kReadingSlack * std::fabs(read);
}

// Whether the exact value lies halfway between two numbers of 7 digits, as
// the C library's exact expansion shows it: d.dddddd, then 5 and zeros only.
bool isHalfway(double magnitude) {
  constexpr int kExactDigits = 120;  // more than any single's expansion has
  std::array<char, kExactDigits + 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*e", kExactDigits, magnitude);
  const std::string_view exact(buffer.data());
  const std::string_view rest = exact.substr(kPrintedDigits + 1, exact.find('e') - kPrintedDigits - 1);
  return rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
}

// The number text of a print in exponent form or plain, read back.
bool readsBackAs(std::string_view number, double value) {
  if (std::isnan(value)) {
    return number == "NAN";
  }
  if (std::isinf(value)) {
    return number == "INF";
  }
  if (number.find_first_not_of("-0123456789.E+") != std::string_view::npos) {
    return false;
  }
  // A half rounds away from zero.
  const double read = Console::numberValue(number);
  return isRoundedTo7Digits(read, value) && (!isHalfway(value) || read > value);
}

void checkPlainPrint(float value) {
  const std::string text = Console::plainNumberText(value);
  FUZZ_CHECK(text.size() >= 3 && text.size() <= kLongestPlainText);
  FUZZ_CHECK(text.back() == ' ');
  FUZZ_CHECK(text.front() == (value < 0.0F ? '-' : ' '));
  const std::string_view number = std::string_view(text).substr(1, text.size() - 2);
  FUZZ_CHECK(readsBackAs(number, std::fabs(static_cast<double>(value))));
  if (number.find('E') == std::string_view::npos && std::isfinite(value)) {
    // Plain form: at most 7 digits, no zero before the point, no zeros ending a fraction.
    const std::size_t point = number.find('.');
    FUZZ_CHECK(number.size() - (point == std::string_view::npos ? 0 : 1) <= kPrintedDigits);
    FUZZ_CHECK(point == std::string_view::npos || (number.front() != '0' && number.back() != '0'));
  }
}

// The field as the money print builds it: the rounded whole number with its
// commas, padded on the left to the field, or in full after a percent sign
// while at most 4 characters too wide; nothing when it is wider still.
std::optional<std::string> moneyFieldInFull(double rounded) {
  constexpr double kBeyondAnyField = 1e15;
  if (!(std::fabs(rounded) < kBeyondAnyField)) {
    return std::nullopt;
  }
  const std::string digits = std::to_string(static_cast<std::int64_t>(std::fabs(rounded)));
  std::string grouped = rounded < 0.0 ? "-" : "";
  for (std::size_t position = 0; position < digits.size(); ++position) {
    if (position > 0 && (digits.size() - position) % 3 == 0) {
      grouped += ',';
    }
    grouped += digits[position];
  }
  if (grouped.size() <= kFieldWidth) {
    return std::string(kFieldWidth - grouped.size(), ' ') + grouped;
  }
  if (grouped.size() <= kFieldWidth + kOverflowInFull) {
    return '%' + grouped;
  }
  return std::nullopt;
}

void checkMoneyPrint(float value) {
  const std::string format = std::string(kMoneyLabel) + "##,###";
  const std::string text = Console::formattedNumberText(format, value);
  FUZZ_CHECK(text.starts_with(kMoneyLabel));
  const std::string_view field = std::string_view(text).substr(kMoneyLabel.size());
  if (const std::optional<std::string> inFull = moneyFieldInFull(std::round(static_cast<double>(value)))) {
    FUZZ_CHECK(field == *inFull);
    return;
  }
  // Too wide, an infinity or not a number: a percent sign and the number.
  FUZZ_CHECK(field.size() >= 2 && field.front() == '%');
  const bool minus = field[1] == '-';
  FUZZ_CHECK(std::isnan(value) || minus == (value < 0.0F));
  FUZZ_CHECK(readsBackAs(field.substr(minus ? 2 : 1), std::fabs(static_cast<double>(value))));
}

}  // namespace
}  // namespace zandorix

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  float value = 0.0F;
  if (size != sizeof value) {
    return -1;  // not a single: kept out of the corpus
  }
  std::memcpy(&value, data, sizeof value);
  zandorix::checkPlainPrint(value);
  zandorix::checkMoneyPrint(value);
  return 0;
}
