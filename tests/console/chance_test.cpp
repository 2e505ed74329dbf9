// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/chance.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zandorix {
namespace {

int symbolOf(float value) {
  return static_cast<int>(std::floor(7.0F * value)) + 1;
}

TEST(Chance, FirstValueFromTheStartState) {
  Chance chance;
  const float value = chance.next();
  EXPECT_EQ(chance.state(), 11'837'123U);
  EXPECT_NEAR(value, 0.7055475, 1e-7);
  EXPECT_EQ(symbolOf(value), 5);
}

TEST(Chance, ReseedFromTheClockAtNoonAndAHalf) {
  Chance chance;
  chance.reseed(43'200.5);
  EXPECT_EQ(chance.state(), 0x58'F500U);
  const float value = chance.next();
  EXPECT_EQ(chance.state(), 13'418'435U);
  EXPECT_NEAR(value, 0.7998011, 1e-7);
  EXPECT_EQ(symbolOf(value), 6);
}

TEST(Chance, ReseedWithZero) {
  Chance chance;
  chance.reseed(0.0);
  EXPECT_EQ(chance.state(), 0U);
  EXPECT_FLOAT_EQ(chance.next(), 12'820'163.0F / 16'777'216.0F);
}

TEST(Chance, ReseedKeepsTheLowEightBitsOfTheState) {
  Chance first;
  Chance second;
  second.next();  // the low bits now differ
  ASSERT_NE(first.state() & 0xFFU, second.state() & 0xFFU);
  first.reseed(43'200.5);
  second.reseed(43'200.5);
  EXPECT_NE(first.next(), second.next());
}

TEST(Chance, ValuesFollowTheCongruenceBitForBit) {
  Chance chance;
  std::uint32_t state = Chance::kStartState;
  for (int step = 0; step < 1'000; ++step) {
    state = (16'598'013U * state + 12'820'163U) % (1U << 24);
    const float value = chance.next();
    ASSERT_EQ(chance.state(), state) << "at step " << step;
    ASSERT_EQ(value, static_cast<float>(state) / 16'777'216.0F);
    ASSERT_LT(value, 1.0F);
  }
}

TEST(Chance, SymbolsSplitTheStatesIntoSevenths) {
  // States 0 to 2,396,745 give 1; the highest state gives 7.
  EXPECT_EQ(symbolOf(2'396'745.0F / 16'777'216.0F), 1);
  EXPECT_EQ(symbolOf(2'396'746.0F / 16'777'216.0F), 2);
  EXPECT_EQ(symbolOf(16'777'215.0F / 16'777'216.0F), 7);
  EXPECT_EQ(symbolOf(0.0F), 1);
}

}  // namespace
}  // namespace zandorix
