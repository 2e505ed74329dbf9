// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/replay_feed.hpp"

namespace zandorix {

ReplayFeed::ReplayFeed(const Replay& replay) {
  // The keys come by time and the readings by count: a reading and a key
  // at the same moment follow each other in either order.
  for (const ReplayRecord& record : replay) {
    (record.kind == ReplayRecord::Kind::clock ? clocks_ : keys_).push_back(record);
  }
}

std::optional<GameTime> ReplayFeed::nextKeyTime() const {
  if (nextKey_ == keys_.size()) {
    return std::nullopt;
  }
  return keys_[nextKey_].time;
}

std::optional<ReplayRecord> ReplayFeed::takeKeyDueBy(GameTime time) {
  if (nextKey_ == keys_.size() || keys_[nextKey_].time > time) {
    return std::nullopt;
  }
  return keys_[nextKey_++];
}

std::optional<TimeOfDay> ReplayFeed::takeClock() {
  if (nextClock_ == clocks_.size()) {
    return std::nullopt;
  }
  return clocks_[nextClock_++].clock;
}

}  // namespace zandorix
