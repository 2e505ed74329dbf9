// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <span>

#include "console/game_time.hpp"
#include "platform/audio/speaker_synth.hpp"

namespace zandorix {

// The console's bell where no terminal rings one (the window): a beep mixed
// on top of the speaker's sound as a voice of its own, so the speaker's tones
// are neither moved nor cut by it. It beeps the way a PC's BIOS answers a
// bell character: the speaker's square wave at the divisor 1,331 (about
// 896 Hz, high enough to cut through the game's tunes, low enough never to
// be shrill) for a fraction of a second, here 73 tone periods (125 ms),
// short enough that a refused key is answered before the next one is typed.
// The wave is the speaker's own synthesiser, so it is band-limited and fades
// in and out over a millisecond like every tone.
class BellVoice {
 public:
  static constexpr std::uint16_t kDivisor = 1'331;
  static constexpr std::int64_t kPeriods = 73;

  // A beep from the tone period that holds `time`. While a beep still sounds
  // or is still to come, another one is not heard: a key held down beeps on
  // and on rather than queueing beeps for long after it is let go.
  void ring(GameTime time);
  // Adds the bell to the speaker's samples for position() on, and moves on.
  void mixInto(std::span<std::int16_t> samples);
  // Goes on from `sample`, forgetting a beep in flight.
  void jumpTo(std::int64_t sample) { synth_.jumpTo(sample); }
  std::int64_t position() const { return synth_.position(); }
  // See SpeakerSynth::silenceAhead.
  std::int64_t silenceAhead() const { return synth_.silenceAhead(); }
  // The end of the last beep; 0 when none ever sounded.
  std::int64_t soundEnd() const { return synth_.soundEnd(); }

 private:
  SpeakerSynth synth_;
};

}  // namespace zandorix
