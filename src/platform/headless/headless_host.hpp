// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/key_queue.hpp"
#include "console/machine.hpp"
#include "console/platform.hpp"
#include "console/program_end.hpp"

namespace zandorix {

// A wait for a key as the game told it: what it answered, and the areas of
// the screen read first.
struct HeardKeyWait {
  KeyWait wait;
  std::vector<ScreenArea> readFirst;
};

// The game waited for a key that the test never typed.
struct KeyScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A machine for tests: virtual time that jumps ahead whenever the game waits
// (so nothing sleeps), keys typed by script, and every tone and bell recorded.
class HeadlessHost final : private TimeSource, private ConsolePort, private SpeakerPort {
 public:
  HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;
  ~HeadlessHost() override;

  Machine& machine() { return *machine_; }
  const Screen& screen() const { return machine_->console.screen(); }

  // --- keys ---
  // Typed now, into the type-ahead (a KeyQueue: beyond its 15 keys a key is
  // lost, as on the PC), for the game's next polls of the keyboard.
  void type(std::string_view characters);
  void type(Keystroke key);
  // Typed at a moment of virtual time: into the type-ahead at the first poll
  // after it.
  void typeAt(GameTime when, std::string_view characters);
  void typeAt(GameTime when, Keystroke key);
  // Called whenever the game polls and no key has been typed; it may type
  // some. When it types none and nothing else is scripted, the run stops with
  // KeyScriptExhausted instead of waiting for ever.
  void onKeyWait(std::function<void()> hook) { keyWaitHook_ = std::move(hook); }

  // --- time ---
  GameTime now() const override { return now_; }
  // The time of day at virtual time 0; it then runs on with virtual time.
  void startClockAt(TimeOfDay timeOfDay);
  // A time of day that never moves.
  void stopClockAt(TimeOfDay timeOfDay);

  // --- watching the game ---
  // Called at every wait the game makes (drawing, pauses, tones), with its
  // length, before time moves on.
  void onWait(std::function<void(TimerCycles length)> hook) { waitHook_ = std::move(hook); }
  // Called whenever the speaker queues a tone.
  void onTone(std::function<void(const ToneEvent& tone)> hook) { toneHook_ = std::move(hook); }

  // --- what was heard ---
  // Every wait for a key, in the order the game began them.
  const std::vector<HeardKeyWait>& keyWaits() const { return keyWaits_; }
  const std::vector<ToneEvent>& tones() const { return tones_; }
  const std::vector<GameTime>& bells() const { return bells_; }
  // Drops the tones and bells recorded so far, so that a long run keeps
  // only what it still looks at.
  void forgetWhatWasHeard() {
    tones_.clear();
    bells_.clear();
  }

  // Runs `routine` on this machine. Gives the program's end if the routine
  // ended the program, nothing if it returned.
  std::optional<ProgramEnd> run(const std::function<void(Machine&)>& routine);

 private:
  struct TimedKey {
    GameTime when;
    Keystroke key;
  };

  // TimeSource
  void waitUntil(GameTime deadline) override;
  void waitForKey(GameTime deadline) override;
  TimeOfDay timeOfDay() override;
  // ConsolePort
  std::optional<Keystroke> takeTypedKey() override;
  void ringBell() override { bells_.push_back(now_); }
  void show(const Screen& /*screen*/) override {}
  void keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> readFirst) override {
    keyWaits_.push_back({wait, {readFirst.begin(), readFirst.end()}});
  }
  // SpeakerPort
  void toneScheduled(const ToneEvent& tone) override;
  void silenceFrom(GameTime time) override;

  bool keyTyped() const;

  GameTime now_{};
  KeyQueue typeAhead_;
  std::vector<TimedKey> timedKeys_;  // in the order of their times, not yet typed
  std::function<void()> keyWaitHook_;
  std::function<void(TimerCycles)> waitHook_;
  std::function<void(const ToneEvent&)> toneHook_;
  std::chrono::duration<std::int64_t, std::centi> clockStart_{};  // time of day at virtual time 0
  bool clockStopped_ = false;
  std::vector<ToneEvent> tones_;
  std::vector<GameTime> bells_;
  std::vector<HeardKeyWait> keyWaits_;
  std::unique_ptr<Machine> machine_;
};

}  // namespace zandorix
