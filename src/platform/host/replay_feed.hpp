// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstddef>
#include <optional>

#include "platform/host/replay.hpp"

namespace zandorix {

// A replay as it is played back: the keys (and refusals) come at their game
// times, and the clock's readings in their order, each when the game reads
// the clock. Once every record is given, the replay has run out and the
// game goes on live.
class ReplayFeed {
 public:
  ReplayFeed() = default;
  explicit ReplayFeed(const Replay& replay);

  bool runOut() const { return nextKey_ == keys_.size() && nextClock_ == clocks_.size(); }
  // The game time of the next key or refusal; none when none is left.
  std::optional<GameTime> nextKeyTime() const;
  // The next key or refusal, if it has come by `time`, taken from the feed.
  std::optional<ReplayRecord> takeKeyDueBy(GameTime time);
  // The next reading of the clock, taken from the feed; none when none is
  // left.
  std::optional<TimeOfDay> takeClock();

 private:
  Replay keys_;
  Replay clocks_;
  std::size_t nextKey_ = 0;
  std::size_t nextClock_ = 0;
};

}  // namespace zandorix
