// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/page_clock.hpp"

#include <algorithm>
#include <chrono>

namespace zandorix {

GameTime PageClock::at(double pageMs) const {
  const auto sinceStepBefore = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch(pageMs - kStepMs));
  return std::max(lastWaitEnd_, gameTimeOf(sinceStepBefore));
}

double PageClock::pageMsOf(GameTime time) const {
  return pageMsAfter(clockSpanOf(time));
}

std::chrono::steady_clock::duration PageClock::sinceEpoch(double pageMs) const {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double, std::milli>(std::max(pageMs - epochMs_, 0.0)));
}

double PageClock::pageMsAfter(std::chrono::steady_clock::duration sinceEpoch) const {
  return epochMs_ + std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

void PageClock::waitEnded(GameTime deadline) {
  lastWaitEnd_ = std::max(lastWaitEnd_, deadline);
}

}  // namespace zandorix
