// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The numeric value of any text, as a bet typed at the line entry.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "fuzz/fuzz_check.hpp"
#include "support/library_number.hpp"

namespace zandorix {
namespace {

constexpr std::size_t kSignificantDigits = 18;
constexpr std::size_t kMostExponentDigits = 4;

// A decimal number as the C library reads it too: an optional sign, digits
// with at most one point, then perhaps an exponent, and nothing else. Within
// 18 digits both read it correctly rounded.
bool isPlainDecimal(std::string_view text) {
  std::size_t next = 0;
  const auto skipDigits = [&] {
    const std::size_t start = next;
    while (next < text.size() && text[next] >= '0' && text[next] <= '9') {
      ++next;
    }
    return next - start;
  };
  const auto skipSign = [&] {
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
      ++next;
    }
  };
  skipSign();
  std::size_t digits = skipDigits();
  if (next < text.size() && text[next] == '.') {
    ++next;
    digits += skipDigits();
  }
  if (digits == 0 || digits > kSignificantDigits) {
    return false;
  }
  if (next < text.size() && std::string_view("EeDd").find(text[next]) != std::string_view::npos) {
    ++next;
    skipSign();
    const std::size_t exponentDigits = skipDigits();
    if (exponentDigits == 0 || exponentDigits > kMostExponentDigits) {
      return false;
    }
  }
  return next == text.size();
}

void checkText(std::string_view text) {
  const double value = Console::numberValue(text);
  // A number the game can store in a single, or an infinity beyond its range.
  FUZZ_CHECK(!std::isnan(value));
  FUZZ_CHECK(std::isinf(value) || std::fabs(value) <= std::numeric_limits<float>::max());
  if (isPlainDecimal(text)) {
    // Below the normal doubles a value may be taken as 0: any single holds it so.
    const double expected = libraryNumberValue(std::string(text));
    FUZZ_CHECK(value == expected || (value == 0.0 && std::fabs(expected) < std::numeric_limits<double>::min()));
  }
}

}  // namespace
}  // namespace zandorix

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zandorix::checkText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
