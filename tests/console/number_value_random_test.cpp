// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "console/console.hpp"
#include "support/library_number.hpp"

namespace zandorix {
namespace {

constexpr int kTexts = 4'000;

std::string randomDigits(std::mt19937& random, int most) {
  std::string digits(std::uniform_int_distribution<std::size_t>(0, static_cast<std::size_t>(most))(random), '0');
  for (char& digit : digits) {
    digit = static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
  }
  return digits;
}

// A decimal number as a player might type it, with at most 18 digits (all
// of them significant to the reading), any of its parts left out.
std::string randomDecimal(std::mt19937& random) {
  std::bernoulli_distribution half(0.5);
  std::string text;
  if (half(random)) {
    text += half(random) ? '-' : '+';
  }
  text += randomDigits(random, 9);
  if (half(random)) {
    text += '.';
    text += randomDigits(random, 9);
  }
  if (half(random)) {
    text += "EeDd"[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
    if (half(random)) {
      text += half(random) ? '-' : '+';
    }
    text += randomDigits(random, 3);
  }
  return text;
}

TEST(NumberValueOfRandomTexts, ReadsDecimalNumbersAsTheCLibraryDoes) {
  std::mt19937 random(20'261'223);
  for (int index = 0; index < kTexts; ++index) {
    const std::string text = randomDecimal(random);
    EXPECT_EQ(Console::numberValue(text), libraryNumberValue(text)) << '"' << text << '"';
  }
}

// Whatever is typed at the bet, the value is a number or an infinity.
TEST(NumberValueOfRandomTexts, NeverFailsOnAnyBytes) {
  std::mt19937 random(1'193'180);
  constexpr std::string_view kLikely = "0123456789.+-eEdD&HhOo \t\r\n";
  for (int index = 0; index < kTexts; ++index) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 255)(random), '\0');
    for (char& character : text) {
      character = std::bernoulli_distribution(0.9)(random)
                      ? kLikely[std::uniform_int_distribution<std::size_t>(0, kLikely.size() - 1)(random)]
                      : static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    EXPECT_FALSE(std::isnan(Console::numberValue(text))) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace zandorix
