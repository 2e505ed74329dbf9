// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/tone_timeline.hpp"

#include <algorithm>
#include <limits>

namespace zandorix {

// Keeps the tones to come in a ring of at most kCapacity spans, ordered by start and never
// overlapping: a new span is clipped to begin no earlier than the last one ends. The searches rely
// on that order to stop early. Spans that touch exactly, one's end being the next one's start,
// form a chain.
bool ToneTimeline::add(ToneSpan tone) {
  if (count_ > 0) {
    tone.startSample = std::max(tone.startSample, at(count_ - 1).endSample);
  }
  if (tone.startSample >= tone.endSample) {
    return true;  // nothing left of it to sound
  }
  if (count_ == kCapacity) {
    return false;
  }
  at(count_) = tone;
  ++count_;
  return true;
}

void ToneTimeline::cutFrom(std::int64_t sample) {
  // With spans 0 to 100 and 100 to 200, a cut from 50 drops the second and ends the first at 50.
  while (count_ > 0 && at(count_ - 1).startSample >= sample) {
    --count_;
  }
  if (count_ > 0) {
    ToneSpan& last = at(count_ - 1);
    last.endSample = std::min(last.endSample, sample);
  }
}

void ToneTimeline::forgetEndedBy(std::int64_t sample) {
  while (count_ > 0 && at(0).endSample <= sample) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
}

const ToneSpan* ToneTimeline::toneAt(std::int64_t sample) const {
  for (std::size_t index = 0; index < count_; ++index) {
    const ToneSpan& tone = at(index);
    if (tone.startSample > sample) {
      return nullptr;
    }
    if (sample < tone.endSample) {
      return &tone;
    }
  }
  return nullptr;
}

std::int64_t ToneTimeline::chainEnd(const ToneSpan& tone, std::int64_t horizon) const {
  std::int64_t end = tone.endSample;
  bool found = false;
  // Stops once the end reaches `horizon`, so the result may fall short of the chain's true end.
  // `tone` is found by address and must be the timeline's own element, not a copy.
  for (std::size_t index = 0; index < count_ && end < horizon; ++index) {
    const ToneSpan& next = at(index);
    if (&next == &tone) {
      found = true;
    } else if (found) {
      if (next.startSample != end) {
        break;
      }
      end = next.endSample;
    }
  }
  return end;
}

std::int64_t ToneTimeline::chainStart(std::int64_t sample) const {
  std::int64_t start = sample;
  std::int64_t end = std::numeric_limits<std::int64_t>::min();  // of the chain so far
  for (std::size_t index = 0; index < count_; ++index) {
    const ToneSpan& tone = at(index);
    if (tone.startSample > sample) {
      break;
    }
    // With spans 0 to 100, 100 to 200 and 250 to 300, sample 150 gives 0, while 220 lies in the
    // gap and gives 220.
    if (tone.startSample != end) {
      start = tone.startSample;  // a chain of its own
    }
    end = tone.endSample;
    if (sample < end) {
      return start;
    }
  }
  return sample;
}

std::int64_t ToneTimeline::nextStart(std::int64_t sample) const {
  for (std::size_t index = 0; index < count_; ++index) {
    // For a tone already sounding, the start returned lies at or before `sample`.
    if (at(index).endSample > sample) {
      return at(index).startSample;
    }
  }
  return std::numeric_limits<std::int64_t>::max();
}

}  // namespace zandorix
