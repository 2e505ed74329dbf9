// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "console/console.hpp"

namespace zandorix {
namespace {

constexpr std::size_t kPrintedDigits = 7;
// A widened single has at most 112 significant decimal digits: with this many
// the expansion below is exact, so rounding it cannot round twice.
constexpr int kExactDigits = 120;
// How far a money field may overflow before its number is shown in exponent form.
constexpr std::size_t kOverflowInFull = 4;

// A positive number as d.ddd x 10^exponent, rounded to 7 significant digits
// (a half away from zero), without trailing zeros.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

SignificantDigits significantDigits(double magnitude) {
  // The C library's printing is exact to the last digit asked for (and,
  // unlike to_chars for floating point, there on every platform the game
  // is built for, the web page's included).
  std::array<char, kExactDigits + 16> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", kExactDigits, magnitude);
  const std::string_view exact(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t exponentMark = exact.find('e');
  SignificantDigits result;
  // The exponent reads "e+dd" or "e-dd"; from_chars takes no plus sign.
  std::from_chars(exact.data() + exponentMark + 2, exact.data() + exact.size(), result.exponent);
  if (exact[exponentMark + 1] == '-') {
    result.exponent = -result.exponent;
  }
  result.digits.push_back(exact[0]);
  result.digits.append(exact.substr(2, kPrintedDigits - 1));
  if (exact[kPrintedDigits + 1] >= '5') {
    std::size_t position = kPrintedDigits;
    while (position > 0 && result.digits[position - 1] == '9') {
      result.digits[--position] = '0';
    }
    if (position == 0) {
      result.digits.insert(0, 1, '1');
      result.digits.pop_back();
      ++result.exponent;
    } else {
      ++result.digits[position - 1];
    }
  }
  while (result.digits.size() > 1 && result.digits.back() == '0') {
    result.digits.pop_back();
  }
  return result;
}

std::string exponentForm(const SignificantDigits& number) {
  std::string text(1, number.digits[0]);
  if (number.digits.size() > 1) {
    text += '.';
    text.append(number.digits, 1);
  }
  text += number.exponent < 0 ? "E-" : "E+";
  const int exponentSize = std::abs(number.exponent);
  if (exponentSize < 10) {
    text += '0';
  }
  text += std::to_string(exponentSize);
  return text;
}

// A positive number in the shortest of its two forms: plain while 7 digits
// hold it, exponent form beyond.
std::string unsignedNumberText(double magnitude) {
  if (std::isnan(magnitude)) {
    return "NAN";
  }
  if (std::isinf(magnitude)) {
    return "INF";
  }
  if (magnitude == 0.0) {
    return "0";
  }
  const SignificantDigits number = significantDigits(magnitude);
  const auto count = static_cast<int>(number.digits.size());
  const int exponent = number.exponent;
  if (exponent >= 0 && exponent < static_cast<int>(kPrintedDigits)) {
    std::string text = number.digits.substr(0, static_cast<std::size_t>(std::min(count, exponent + 1)));
    if (count <= exponent + 1) {
      text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      text += '.';
      text.append(number.digits, static_cast<std::size_t>(exponent) + 1);
    }
    return text;
  }
  const int leadingZeros = -exponent - 1;
  if (exponent < 0 && leadingZeros + count <= static_cast<int>(kPrintedDigits)) {
    return '.' + std::string(static_cast<std::size_t>(leadingZeros), '0') + number.digits;
  }
  return exponentForm(number);
}

std::string signedNumberText(double value) {
  // Appended, not prepended: GCC 12 warns falsely (-Wrestrict) on "-" + text.
  std::string text = std::signbit(value) && value != 0.0 ? "-" : "";
  text += unsignedNumberText(std::fabs(value));
  return text;
}

// The whole part of a rounded number with a comma before each group of three.
std::string groupedDigits(double wholeMagnitude, bool commas) {
  std::string digits(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.0f", wholeMagnitude)), '\0');
  std::snprintf(digits.data(), digits.size() + 1, "%.0f", wholeMagnitude);
  if (!commas) {
    return digits;
  }
  std::string grouped;
  for (std::size_t position = 0; position < digits.size(); ++position) {
    if (position > 0 && (digits.size() - position) % 3 == 0) {
      grouped += ',';
    }
    grouped += digits[position];
  }
  return grouped;
}

std::string moneyField(double value, std::size_t width, bool commas) {
  const double rounded = std::round(value);  // a half rounds away from zero
  if (!std::isfinite(rounded)) {
    return '%' + signedNumberText(value);
  }
  std::string number = rounded < 0.0 ? "-" : "";
  number += groupedDigits(std::fabs(rounded), commas);
  if (number.size() <= width) {
    return std::string(width - number.size(), ' ') + number;
  }
  if (number.size() <= width + kOverflowInFull) {
    return '%' + number;
  }
  return '%' + signedNumberText(value);
}

}  // namespace

std::string Console::plainNumberText(float value) {
  const double widened = value;
  // The sign position is blank for zero, negative zero included.
  std::string text = widened < 0.0 ? "-" : " ";
  text += unsignedNumberText(std::fabs(widened));
  text += ' ';
  return text;
}

std::string Console::formattedNumberText(std::string_view format, float value) {
  const std::size_t fieldStart = format.find('#');
  if (fieldStart == std::string_view::npos) {
    return std::string(format);
  }
  std::size_t fieldEnd = fieldStart;
  while (fieldEnd < format.size() && (format[fieldEnd] == '#' || format[fieldEnd] == ',')) {
    ++fieldEnd;
  }
  const std::string_view field = format.substr(fieldStart, fieldEnd - fieldStart);
  return std::string(format.substr(0, fieldStart)) +
         moneyField(value, field.size(), field.find(',') != std::string_view::npos) +
         std::string(format.substr(fieldEnd));
}

void Console::printNumberLine(float value) {
  printLine(plainNumberText(value));
}

void Console::printFormattedLine(std::string_view format, float value) {
  printLine(formattedNumberText(format, value));
}

}  // namespace zandorix
