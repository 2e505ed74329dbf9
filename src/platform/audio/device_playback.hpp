// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <atomic>
#include <cstddef>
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
// through a lock-free queue and never waits.
//
// Nothing is played for a moment the game has not settled yet (see
// GamePace::settledAt): a tone is queued only shortly before it starts, so a
// sound played ahead of the game could be a silence where a tone is still to
// come. The delay leaves room for the game's thread waking late; where the
// game is later still, the playback holds at what is settled (the device
// gets silence meanwhile) and goes on from there, so that no tone loses its
// start. What it fell behind so, and what the device's clock runs apart from
// the game's, it wins back only within a silence, by leaving silence out or
// adding it: nothing heard changes. Tones are never moved apart, shortened
// or cut, except by a device that stalled for longer than kJumpSamples,
// which goes on from the game's sound of that moment.
//
// The device may come late (opening it can take long): its first buffer
// begins with the chain of tones sounding at that moment, from its start if
// that lies no more than kWholeStartSamples back, so that the first tones
// after a silence are heard whole; the lateness is won back in the silence
// after them.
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

  // Device thread: the next samples to play, with game time now at `now`
  // and the game's sound settled up to `settled` (read before the call, so
  // that every tone queued before it is in the queue).
  void fill(std::span<std::int16_t> out, GameTime now, GameTime settled);

  // The game sample the next fill begins with.
  std::int64_t position() const { return synth_.position(); }

  // Further than this from its place, not by holding, and playback jumps
  // there.
  static constexpr std::int64_t kJumpSamples = 4'800;  // 100 ms
  // A device opened this long after the start of the chain of tones it
  // meets still plays that chain from its start.
  static constexpr std::int64_t kWholeStartSamples = 4'800;  // 100 ms
  // A fresh stream's server takes the buffers of its own latency at once:
  // the device's first calls come early, and are not measured. After them
  // the offset is a plain mean of the calls measured, until that has as
  // many as the smoothing's span, so that playback finds its place at the
  // server's pace within a few tenths of a second rather than over seconds
  // of play.
  static constexpr int kUnmeasuredCalls = 8;
  // The smoothed offset beyond which playback is brought back to its place
  // at the next silence, following the game's clock where the device's
  // runs apart.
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
  void start(std::int64_t wanted);
  void jumpTo(std::int64_t sample);
  // Brings playback towards its place within a silence; the samples of
  // `out` it filled.
  std::size_t windBack(std::span<std::int16_t> out);
  void render(std::span<std::int16_t> out);

  SpscQueue<News, 1'024> queue_;
  // Who reads the queue: the game thread, to make room, until the device
  // has taken it over (see takeOverQueue).
  std::atomic<bool> gameDropping_{false};
  std::atomic<bool> deviceReading_{false};
  // The rest is the device thread's own.
  bool tookOverQueue_ = false;
  SpeakerSynth synth_;
  BellVoice bell_;  // always at the synthesiser's position
  std::int64_t delaySamples_;
  bool started_ = false;
  // The first sample not yet settled, less the synthesiser's look-ahead:
  // nothing from there on is rendered.
  std::int64_t settledEnd_ = 0;
  // How far playback is behind its place (ahead when negative), smoothed
  // over the device's uneven calls, with each hold and correction counted
  // at once.
  double drift_ = 0.0;
  // The device's calls since the start.
  int calls_ = 0;
};

}  // namespace zandorix
