// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/game_pace.hpp"

#include <algorithm>

namespace zandorix {

HostTime GamePace::hostTimeOf(GameTime time) const {
  if (time == GameTime::max()) {
    return HostTime::max();
  }
  return HostTime{origin_.load(std::memory_order_relaxed)} +
         std::chrono::duration_cast<HostTime>(clockSpanOf(std::max(time, GameTime{0})));
}

GameTime GamePace::gameTimeAt(HostTime host) const {
  const HostTime since = host - HostTime{origin_.load(std::memory_order_relaxed)};
  return gameTimeOf(std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(since, HostTime::zero())));
}

void GamePace::woke(HostTime host, GameTime deadline) {
  const HostTime end = hostTimeOf(std::max(deadline, now_));
  if (end != HostTime::max() && host - end > kLongestCatchUp) {
    origin_.fetch_add((host - end).count(), std::memory_order_relaxed);
  }
  publish(-1 - std::max(deadline, now_).count());
}

void GamePace::reached(GameTime deadline) {
  now_ = std::max(now_, deadline);
  publish(now_.count());
}

void GamePace::keyCame(HostTime host, GameTime deadline) {
  // The wait is left first, so that the device looks no further; then the
  // key's moment is no earlier than the device's last look within the wait.
  // In the single order of these operations, a look that found the wait
  // still on was recorded before the wait was left, so it is seen here.
  publish(now_.count());
  const HostTime looked{lookedAt_.load()};
  // A cycle after the wait's start at the earliest: a key always comes later
  // than the poll that found none, so that a replay's key, given at its
  // time, is found by the same poll as it was in play.
  const GameTime end = std::max(deadline, now_);
  now_ = std::clamp(gameTimeAt(std::max(host, looked)), std::min(now_ + GameTime{1}, end), end);
  publish(now_.count());
}

GameTime GamePace::settledAt(HostTime host) const {
  lookedAt_.store(host.count());
  const std::int64_t state = settled_.load();
  if (state >= 0) {
    return GameTime{state};
  }
  return std::min(gameTimeAt(host), GameTime{-1 - state});
}

GameTime GamePace::heardAt(HostTime host) const {
  const std::int64_t state = settled_.load();
  if (state >= 0) {
    return now_;
  }
  return std::clamp(gameTimeAt(host), now_, GameTime{-1 - state});
}

}  // namespace zandorix
