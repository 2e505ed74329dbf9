// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/clock.hpp"

namespace zandorix {

float Clock::secondsSinceMidnight() const {
  const TimeOfDay now = time_.timeOfDay();
  const int hundredths = ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths;
  // At most 8,639,999: exact in single precision, so only the division rounds.
  return static_cast<float>(hundredths) / 100.0F;
}

}  // namespace zandorix
