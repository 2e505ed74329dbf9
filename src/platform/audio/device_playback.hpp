// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "console/platform.hpp"
#include "platform/audio/bell_voice.hpp"
#include "platform/audio/speaker_synth.hpp"
#include "platform/audio/spsc_queue.hpp"

namespace zandorix {

// Plays the speaker's timeline on a sound device a fixed time behind the
// game: the device asks for a buffer of samples (in its own thread) and gets
// the game's sound of `delaySamples` ago. The game thread hands its tones over
// through a lock-free queue and never waits. Whatever comes too late (a tone
// queued after its start was played, a device that stalled) is shortened or
// dropped: later tones are never moved.
//
// The device may come late (opening it can take long): its first buffer
// begins with the game's sound of that moment, so every tone keeps its place
// in game time. A tone already sounding then is heard from there to its end,
// fading in; what has passed of it is not played late, which would move
// every tone after it.
//
// The console's bell comes the same way and plays as a voice of its own on
// top of the speaker's (see BellVoice), at the same delay.
class DevicePlayback {
 public:
  explicit DevicePlayback(std::int64_t delaySamples);

  // Game thread. False when the queue is full and the news is lost; before
  // the device's first buffer the oldest news makes room instead.
  bool toneScheduled(const ToneEvent& tone);
  bool silenceFrom(GameTime time);
  bool bellRung(GameTime time);

  // Device thread: the next samples to play, with game time now at `now`.
  void fill(std::span<std::int16_t> out, GameTime now);

  // The game sample the next fill begins with (without correction).
  std::int64_t position() const { return synth_.position(); }

  // Further than this from its place and playback jumps there.
  static constexpr std::int64_t kJumpSamples = 4'800;  // 100 ms
  // The smoothed offset beyond which playback gains or loses one sample a
  // buffer, following the game's clock where the device's runs apart.
  static constexpr double kDriftSamples = 24.0;

 private:
  struct News {
    ToneEvent tone;
    bool silence = false;
    std::int64_t silenceSample = 0;
    bool bell = false;
    GameTime bellTime{0};
  };
  bool push(const News& news);
  bool dropOldestBeforeStart();
  bool takeOverQueue();
  void takeNews();
  void render(std::span<std::int16_t> out);

  SpscQueue<News, 1'024> queue_;
  // Who reads the queue: the game thread, to make room, until the device
  // has taken it over (see takeOverQueue).
  std::atomic<bool> gameDropping_{false};
  std::atomic<bool> deviceReading_{false};
  bool tookOverQueue_ = false;  // the device thread's own
  SpeakerSynth synth_;
  BellVoice bell_;  // always at the synthesiser's position
  std::int64_t delaySamples_;
  bool started_ = false;
  double drift_ = 0.0;
  std::int16_t lastSample_ = 0;
};

}  // namespace zandorix
