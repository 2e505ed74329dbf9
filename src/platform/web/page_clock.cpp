// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/page_clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zandorix {

GameTime PageClock::at(double pageMs) const {
  const double sinceEpochMs = std::max(pageMs - epochMs_ - kStepMs, 0.0);
  const auto span = std::chrono::nanoseconds{static_cast<std::int64_t>(std::floor(sinceEpochMs * 1.0e6))};
  return std::max(lastWaitEnd_, gameTimeOf(span));
}

double PageClock::pageMsOf(GameTime time) const {
  return epochMs_ + static_cast<double>(clockSpanOf(time).count()) / 1.0e6;
}

void PageClock::waitEnded(GameTime deadline) {
  lastWaitEnd_ = std::max(lastWaitEnd_, deadline);
}

}  // namespace zandorix
