// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>

namespace zandorix {

// All of the game's time is counted in cycles of the PC timer's 1,193,180 Hz
// input clock, so that a tone period (2,048 cycles) and a clock tick (65,536
// cycles) are whole numbers and tone timing stays exact.
inline constexpr std::int64_t kTimerInputHz = 1'193'180;
using TimerCycles = std::chrono::duration<std::int64_t, std::ratio<1, kTimerInputHz>>;

// The tone player counts in periods of 32 per clock tick.
inline constexpr TimerCycles kTonePeriod{2'048};
inline constexpr TimerCycles kClockTick{65'536};

// Game time is measured from the moment the machine was switched on.
using GameTime = TimerCycles;

// The tone period in which a moment of game time falls (periods since start).
constexpr std::int64_t periodAt(GameTime time) {
  return time.count() / kTonePeriod.count();
}
constexpr GameTime startOfPeriod(std::int64_t period) {
  return kTonePeriod * period;
}

// Between game time and a clock's nanoseconds, whole seconds and the rest
// apart: duration_cast would multiply the nanoseconds by 59,659 (or the
// cycles by 50,000,000) before dividing, and overflow once a game had been
// left running for 43 hours. These hold for spans from 0 to 292 years.
inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// Rounded down, as a clock's reading is.
constexpr GameTime gameTimeOf(std::chrono::nanoseconds span) {
  const std::int64_t seconds = span.count() / kNanosecondsPerSecond;
  const std::int64_t rest = span.count() % kNanosecondsPerSecond;
  return GameTime{seconds * kTimerInputHz + rest * kTimerInputHz / kNanosecondsPerSecond};
}

// Rounded up, so that a wait for this long has reached `time` when it ends.
constexpr std::chrono::nanoseconds clockSpanOf(GameTime time) {
  const std::int64_t seconds = time.count() / kTimerInputHz;
  const std::int64_t rest = time.count() % kTimerInputHz;
  return std::chrono::nanoseconds{seconds * kNanosecondsPerSecond +
                                  (rest * kNanosecondsPerSecond + kTimerInputHz - 1) / kTimerInputHz};
}

}  // namespace zandorix
