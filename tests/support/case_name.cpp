// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "support/case_name.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace zandorix::testing {

namespace {
constexpr std::size_t kLongestName = 40;
constexpr std::size_t kLongTextStart = 12;
}  // namespace

std::string identifierOf(std::string_view text) {
  if (text.empty()) {
    return "Empty";
  }
  if (text.size() > kLongestName) {
    return identifierOf(text.substr(0, kLongTextStart)) + "_" + std::to_string(text.size()) + "Chars";
  }
  static constexpr std::array<std::pair<char, const char*>, 16> kWords{{{' ', "_"},
                                                                        {'.', "Dot"},
                                                                        {',', "Comma"},
                                                                        {'-', "Minus"},
                                                                        {'+', "Plus"},
                                                                        {'$', "Dollar"},
                                                                        {'&', "Amp"},
                                                                        {'%', "Percent"},
                                                                        {'!', "Bang"},
                                                                        {'#', "Hash"},
                                                                        {'\t', "Tab"},
                                                                        {'\n', "Lf"},
                                                                        {'\r', "Cr"},
                                                                        {'\x1b', "Esc"},
                                                                        {'_', "Underscore"},
                                                                        {'\0', "Nul"}}};
  std::string name;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 128 && std::isalnum(code) != 0) {
      name += character;
      continue;
    }
    const auto* word =
        std::find_if(kWords.begin(), kWords.end(), [&](const auto& entry) { return entry.first == character; });
    if (word != kWords.end()) {
      name += word->second;
    } else {
      static constexpr std::string_view kHexDigits = "0123456789ABCDEF";
      name += 'x';
      name += kHexDigits[code / 16];
      name += kHexDigits[code % 16];
    }
  }
  if (name.size() > kLongestName) {
    return identifierOf(text.substr(0, kLongTextStart)) + "_" + std::to_string(text.size()) + "Chars";
  }
  return name;
}

namespace {

// Whole numbers in all their digits, as the tables write them; others in the
// fewest digits that read back as the same float (nine always do).
std::string shortestDigits(float number) {
  std::array<char, 32> digits{};
  const auto text = [&](int length) { return std::string(digits.data(), static_cast<std::size_t>(length)); };
  constexpr float kLargestWhole = 1e9F;
  if (std::trunc(number) == number && std::fabs(number) < kLargestWhole) {
    return text(std::snprintf(digits.data(), digits.size(), "%.0f", static_cast<double>(number)));
  }
  int length = 0;
  for (int precision = 1; precision <= 9; ++precision) {
    length = std::snprintf(digits.data(), digits.size(), "%.*g", precision, static_cast<double>(number));
    if (std::strtof(digits.data(), nullptr) == number) {
      break;
    }
  }
  return text(length);
}

}  // namespace

std::string identifierOf(float number) {
  return identifierOf(shortestDigits(number));
}

}  // namespace zandorix::testing
