// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/platform.hpp"
#include "platform/audio/speaker_synth.hpp"
#include "platform/audio/wav_writer.hpp"

namespace zandorix {

// Records everything the speaker sounds to a 48 kHz mono WAV file, sample
// for sample from game time 0. Samples are written as soon as nothing can
// change them any more: the caller says up to when the game's tones are known
// (its present time: tones are queued before they start, and the speaker is
// only ever silenced from the present on).
class SpeakerRecorder {
 public:
  // Throws RecordingError when the file cannot be written.
  explicit SpeakerRecorder(const std::string& path);
  SpeakerRecorder(const SpeakerRecorder&) = delete;
  SpeakerRecorder& operator=(const SpeakerRecorder&) = delete;
  ~SpeakerRecorder();

  void toneScheduled(const ToneEvent& tone, GameTime knownUntil);
  void silenceFrom(GameTime time);
  // Writes the samples that nothing after `knownUntil` can change.
  void recordUntil(GameTime knownUntil);
  // Writes the rest of the last tone and completes the file.
  void finish();

 private:
  void renderTo(std::int64_t sample);

  SpeakerSynth synth_;
  WavWriter wav_;
  std::array<std::int16_t, 4'096> buffer_{};
  bool finished_ = false;
};

}  // namespace zandorix
