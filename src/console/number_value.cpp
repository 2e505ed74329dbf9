// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/console.hpp"

namespace zandorix {
namespace {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "numbers beyond the single-precision range become infinity");

constexpr std::size_t kSignificantDigits = 18;
// Far beyond any exponent a double can hold with 18 digits, yet far from
// overflowing an int when the digit count is added.
constexpr std::int64_t kExponentLimit = 100'000;

// Reads the text left to right, as the numeric value of a text reads it.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text_(text) {}

  double value() {
    while (atOneOf(" \t\n")) {
      ++next_;
    }
    if (at('&')) {
      ++next_;
      if (at('H') || at('h')) {
        ++next_;
        return wholeNumber(16);
      }
      if (at('O') || at('o')) {
        ++next_;
      }
      return wholeNumber(8);
    }
    return decimalNumber();
  }

 private:
  bool at(char character) const { return next_ < text_.size() && text_[next_] == character; }
  bool atOneOf(std::string_view characters) const {
    return next_ < text_.size() && characters.find(text_[next_]) != std::string_view::npos;
  }
  // Blanks, tabs, line feeds and carriage returns inside a number count for nothing.
  void skipIgnored() {
    while (atOneOf(" \t\n\r")) {
      ++next_;
    }
  }
  int digitAt(int base) const {
    if (next_ >= text_.size()) {
      return -1;
    }
    const char character = text_[next_];
    int digit = -1;
    if (character >= '0' && character <= '9') {
      digit = character - '0';
    } else if (character >= 'A' && character <= 'F') {
      digit = character - 'A' + 10;
    } else if (character >= 'a' && character <= 'f') {
      digit = character - 'a' + 10;
    }
    return digit < base ? digit : -1;
  }

  // Hexadecimal and octal numbers. Up to 16 bits they are the PC's
  // two's-complement integers (&HFFFF is -1); wider ones keep their whole
  // unsigned value, exact up to 2^53 and rounded beyond.
  double wholeNumber(int base) {
    double magnitude = 0.0;
    for (int digit = digitAt(base); digit >= 0; digit = digitAt(base)) {
      magnitude = magnitude * base + digit;
      ++next_;
    }
    if (magnitude >= 32'768.0 && magnitude <= 65'535.0) {
      return magnitude - 65'536.0;
    }
    return withinSingleRange(magnitude);
  }

  double decimalNumber() {
    bool negative = false;
    if (at('+') || at('-')) {
      negative = at('-');
      ++next_;
      skipIgnored();
    }
    std::string digits;  // significant digits, without leading zeros
    std::int64_t exponent = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (;;) {
      if (const int digit = digitAt(10); digit >= 0) {
        sawDigit = true;
        if (digits.empty() && digit == 0) {
          exponent -= sawPoint ? 1 : 0;
        } else if (digits.size() < kSignificantDigits) {
          digits.push_back(static_cast<char>('0' + digit));
          exponent -= sawPoint ? 1 : 0;
        } else if (!sawPoint) {
          ++exponent;  // a digit past the 18th only scales the value
        }
        exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
      } else if (at('.') && !sawPoint) {
        sawPoint = true;
      } else {
        break;
      }
      ++next_;
      skipIgnored();
    }
    if (!sawDigit) {
      return 0.0;
    }
    if (atOneOf("EeDd")) {
      ++next_;
      skipIgnored();
      exponent += exponentPart();
    }
    if (digits.empty()) {
      return 0.0;
    }
    const double magnitude = scaled(digits, exponent);
    return negative ? -magnitude : magnitude;
  }

  std::int64_t exponentPart() {
    bool negative = false;
    if (at('+') || at('-')) {
      negative = at('-');
      ++next_;
      skipIgnored();
    }
    std::int64_t exponent = 0;
    for (int digit = digitAt(10); digit >= 0; digit = digitAt(10)) {
      exponent = std::min(exponent * 10 + digit, kExponentLimit);
      ++next_;
      skipIgnored();
    }
    return negative ? -exponent : exponent;
  }

  // The digits times ten to the exponent, correctly rounded.
  static double scaled(const std::string& digits, std::int64_t exponent) {
    // Digits and an exponent, no decimal point: the locale cannot change
    // the reading.
    const std::string text = digits + 'e' + std::to_string(exponent);
    errno = 0;
    const double magnitude = std::strtod(text.c_str(), nullptr);
    // Beyond the range: infinity or zero. A number below the normal range
    // that still has a value (a denormal) keeps it.
    if (errno == ERANGE && (std::isinf(magnitude) || magnitude == 0.0)) {
      return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return withinSingleRange(magnitude);
  }

  // What lies beyond single precision becomes infinity, which the game can
  // store in a single as it stands and which is more than any bankroll.
  static double withinSingleRange(double magnitude) {
    return magnitude > std::numeric_limits<float>::max() ? std::numeric_limits<double>::infinity() : magnitude;
  }

  std::string_view text_;
  std::size_t next_ = 0;
};

}  // namespace

double Console::numberValue(std::string_view text) {
  return NumberReader(text).value();
}

}  // namespace zandorix
