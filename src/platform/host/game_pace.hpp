// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <atomic>
#include <chrono>

#include "console/game_time.hpp"

namespace zandorix {

// A reading of the front-end's steady clock, as a span since that clock's
// own epoch: for the native front-ends and their sound the steady clock's
// (steadyHostNow; on Linux the time since the machine started, its sleeps
// left out), for the page performance.now()'s, from the page's opening
// (WebHost::pageNow). Only spans between readings of the one clock mean
// anything; the game's time 0 falls wherever its GamePace began.
using HostTime = std::chrono::steady_clock::duration;

// The steady clock's reading as host time, for the native front-ends and
// their sound.
inline HostTime steadyHostNow() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

// The game's time kept on a host's real clock. The game's time moves only
// when it waits, and a wait ends at its exact game time: the end of the wait
// before plus its length. The host sleeps until its clock reaches that time,
// so a late wake-up is never added to the waits that follow: a host that
// falls behind (a present slower than a frame) catches up at the next pause.
// A longer lag (the process stopped, the machine asleep, the page frozen by
// the browser) is a stall, and is not caught up: game time goes on from where
// it stopped, so nothing rushes and no tones bunch up.
//
// One object of the game's thread; the sound device's thread may read the
// game's time on the host's clock (gameTimeAt) at any moment.
class GamePace {
 public:
  // A lag longer than this is a stall.
  static constexpr std::chrono::milliseconds kLongestCatchUp{100};

  // Game time 0 falls at host time `start`.
  explicit GamePace(HostTime start) : origin_(start.count()) {}
  GamePace(const GamePace&) = delete;
  GamePace& operator=(const GamePace&) = delete;

  // The game's time: where its last wait ended.
  GameTime now() const { return now_; }
  // When the host's clock reaches a moment of game time (rounded up);
  // HostTime::max() for GameTime::max(), a wait with no end.
  HostTime hostTimeOf(GameTime time) const;
  // The game's time that the host's clock shows at `host` (rounded down).
  // Any thread.
  GameTime gameTimeAt(HostTime host) const;

  // The host woke at `host` in a wait for `deadline`. A host more than
  // kLongestCatchUp late for it has stalled: the deadline is moved to now.
  void woke(HostTime host, GameTime deadline);
  // The wait ran to its end: the game's time is its deadline.
  void reached(GameTime deadline);
  // A key ended the wait at `host`: the game's time is then, within the wait.
  void keyCame(HostTime host, GameTime deadline);

 private:
  GameTime now_{0};
  // Host time of game time 0, in the host clock's ticks; moved on by stalls.
  std::atomic<HostTime::rep> origin_;
};

}  // namespace zandorix
