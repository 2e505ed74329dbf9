// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/machine.hpp"

#include <algorithm>

#include "console/pacing.hpp"

namespace zandorix {

Machine::Machine(Platform platform)
    : time(platform.time),
      console(platform.time, platform.console),
      speaker(platform.time, platform.speaker),
      clock(platform.time) {}

void Machine::countingPause(float& counter, int steps) {
  const int counted = std::max(steps, 0);
  time.waitUntil(time.now() + pacing::kCountingPauseStep * counted);
  counter = static_cast<float>(counted + 1);
}

}  // namespace zandorix
