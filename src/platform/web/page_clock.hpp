// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>

#include "console/game_time.hpp"

namespace zandorix {

// The game's time on the page, from the page's clock (performance.now(), in
// milliseconds). That clock counts in steps, a tenth of a millisecond in
// Chromium and up to a whole one in other browsers, so a wait's end is seen
// up to a step late. The game times each piece of its drawing from the
// present, and would lose that much at every one: a 578 microsecond step of
// the drawing would take 600 in Chromium, the game 4 % slow. So while the
// page's clock stands within a step of the end of the last timed wait, the
// present is that end; past it, the clock's reading less a step. The game's
// time never runs ahead of the page's clock, nor back.
class PageClock {
 public:
  // The coarsest step of the browsers' clocks.
  static constexpr double kStepMs = 1.0;

  // Game time 0 is the page's clock at `epochMs`.
  explicit PageClock(double epochMs) : epochMs_(epochMs) {}

  GameTime at(double pageMs) const;
  // The page's clock at a moment of game time, reached when it shows this
  // much or more.
  double pageMsOf(GameTime time) const;
  // The page's own time since game time 0, as the blink counts it, and back.
  std::chrono::steady_clock::duration sinceEpoch(double pageMs) const;
  double pageMsAfter(std::chrono::steady_clock::duration sinceEpoch) const;
  // A timed wait ended at `deadline`, the page's clock having reached it.
  void waitEnded(GameTime deadline);

 private:
  double epochMs_;
  GameTime lastWaitEnd_{0};
};

}  // namespace zandorix
