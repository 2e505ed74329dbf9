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
// A longer lag (the process stopped, the machine asleep, the page's thread
// held busy) is a stall, and is not caught up: game time goes on from where
// it stopped, so nothing rushes and no tones bunch up. (A page the browser
// freezes is no stall: the page's own clock stands meanwhile.)
//
// One object of the game's thread; the sound device's thread may read the
// game's time on the host's clock (gameTimeAt) and how far the game's sound
// is settled (settledAt) at any moment.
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
  // A sound device that has looked at the settled sound since `host` (see
  // settledAt) moves the key's moment on to when it looked: a few
  // microseconds at most.
  void keyCame(HostTime host, GameTime deadline);

  // How far the game's sound is settled at `host`: nothing the game does
  // from then on can change it before that game time. Between waits that is
  // the game's time: every tone is queued before it starts, and a silence
  // begins at the present at the earliest. Within a wait for `deadline` it
  // is the host's clock up to the deadline: the game queues nothing until
  // the wait ends, and a key ends it no earlier than the clock shows. Any
  // thread (the sound device's); `host` is read from the clock before the
  // call.
  GameTime settledAt(HostTime host) const;
  // The game's time that the host's clock shows at `host` within the wait in
  // hand (its end at most), and the game's time between waits: what the
  // sound can have heard then. The game's thread.
  GameTime heardAt(HostTime host) const;

 private:
  // The game's state for settledAt: its time between waits, or -1 - deadline
  // within a wait.
  void publish(std::int64_t state) { settled_.store(state); }

  GameTime now_{0};
  // Host time of game time 0, in the host clock's ticks; moved on by stalls.
  std::atomic<HostTime::rep> origin_;
  // Written by the game's thread only: see publish.
  std::atomic<std::int64_t> settled_{0};
  // Written by the sound device's thread only: the latest host time at which
  // it took the host's clock as settled within a wait. A key that ended the
  // wait counts from then at the earliest, so that the device never plays a
  // moment before the key's time as settled.
  mutable std::atomic<HostTime::rep> lookedAt_{HostTime::min().count()};
};

}  // namespace zandorix
