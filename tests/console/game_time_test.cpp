// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/game_time.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace zandorix {
namespace {

using std::chrono::hours;
using std::chrono::nanoseconds;
using std::chrono::seconds;

constexpr std::int64_t kHoursPerYear = std::int64_t{24} * 365;

struct ClockCase {
  nanoseconds span;
  std::int64_t cycles;  // the span in timer cycles, rounded down
};

// A game left running for days (or years) keeps its clock: the spans past 43
// hours overflowed a plain duration_cast.
class GameTimeOfClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(GameTimeOfClock, IsTheSpanInCyclesRoundedDown) {
  EXPECT_EQ(gameTimeOf(GetParam().span).count(), GetParam().cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, GameTimeOfClock,
    ::testing::Values(ClockCase{nanoseconds{0}, 0}, ClockCase{nanoseconds{838}, 0}, ClockCase{nanoseconds{839}, 1},
                      ClockCase{seconds{1}, kTimerInputHz},
                      ClockCase{seconds{1} + nanoseconds{999'999'999}, 2 * kTimerInputHz - 1},
                      ClockCase{hours{43}, kTimerInputHz * 3'600 * 43},
                      ClockCase{hours{50} + nanoseconds{500'000'000}, kTimerInputHz * 3'600 * 50 + kTimerInputHz / 2},
                      ClockCase{hours{100 * kHoursPerYear}, 100 * kHoursPerYear * 3'600 * kTimerInputHz}),
    [](const ::testing::TestParamInfo<ClockCase>& row) { return std::to_string(row.param.span.count()) + "ns"; });

struct CycleCase {
  std::int64_t cycles;
  nanoseconds span;  // the cycles' length, rounded up to a whole nanosecond
};

class ClockSpanOfGameTime : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ClockSpanOfGameTime, IsTheLengthRoundedUp) {
  EXPECT_EQ(clockSpanOf(GameTime{GetParam().cycles}), GetParam().span);
}

// A wait until a deadline ends with the game's clock at the deadline, not a
// cycle before it.
TEST_P(ClockSpanOfGameTime, ReadsBackAsTheSameGameTime) {
  EXPECT_EQ(gameTimeOf(clockSpanOf(GameTime{GetParam().cycles})).count(), GetParam().cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, ClockSpanOfGameTime,
    ::testing::Values(CycleCase{0, nanoseconds{0}}, CycleCase{1, nanoseconds{839}},
                      CycleCase{kTimerInputHz, seconds{1}}, CycleCase{kTimerInputHz + 1, seconds{1} + nanoseconds{839}},
                      CycleCase{kTimerInputHz * 3'600 * 43, hours{43}},
                      CycleCase{kTimerInputHz * 3'600 * 50 + 1, hours{50} + nanoseconds{839}},
                      CycleCase{100 * kHoursPerYear * 3'600 * kTimerInputHz, hours{100 * kHoursPerYear}}),
    [](const ::testing::TestParamInfo<CycleCase>& row) { return std::to_string(row.param.cycles) + "Cycles"; });

}  // namespace
}  // namespace zandorix
