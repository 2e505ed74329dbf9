// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zandorix {

// An audible tone placed on the sample timeline: [startSample, endSample).
struct ToneSpan {
  std::int64_t startSample = 0;
  std::int64_t endSample = 0;
  std::uint16_t divisor = 0;
};

// The tones still to be rendered, in order and never overlapping, in a fixed
// ring so that the real-time renderer never allocates.
class ToneTimeline {
 public:
  static constexpr std::size_t kCapacity = 256;

  // Places a tone after the others (a tone reaching back into the one before
  // it starts where that one ends). False when there is no room.
  bool add(ToneSpan tone);
  // Nothing sounds from `sample` on.
  void cutFrom(std::int64_t sample);
  // Drops the tones that have ended by `sample`.
  void forgetEndedBy(std::int64_t sample);

  // The tone sounding at `sample`, or nullptr.
  const ToneSpan* toneAt(std::int64_t sample) const;
  // Where the unbroken chain of tones that `tone` belongs to ends, looking no
  // further than `horizon` samples (the end found so far is returned then).
  std::int64_t chainEnd(const ToneSpan& tone, std::int64_t horizon) const;
  // Where the unbroken chain of tones sounding at `sample` starts; `sample`
  // itself when none sounds there.
  std::int64_t chainStart(std::int64_t sample) const;
  // The start of the first tone still to end after `sample`; INT64_MAX when
  // there is none.
  std::int64_t nextStart(std::int64_t sample) const;

 private:
  const ToneSpan& at(std::size_t index) const { return tones_[(first_ + index) % kCapacity]; }
  ToneSpan& at(std::size_t index) { return tones_[(first_ + index) % kCapacity]; }

  std::array<ToneSpan, kCapacity> tones_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace zandorix
