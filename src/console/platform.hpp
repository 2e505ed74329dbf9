// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "console/game_time.hpp"
#include "console/key_wait.hpp"
#include "console/keystroke.hpp"

namespace zandorix {

class Screen;

// The three ports through which the game's services reach the machine they
// run on. A backend implements them: the terminal with real time and sound,
// or the headless host with virtual time that the tests use.

struct TimeOfDay {
  int hours = 0;       // 0 to 23
  int minutes = 0;     // 0 to 59
  int seconds = 0;     // 0 to 59
  int hundredths = 0;  // 0 to 99
};

// The one source of time. Everything that takes time (drawing, counting
// pauses, tone waits, key polls) goes through it, so a virtual one can run a
// whole game in milliseconds.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual GameTime now() const = 0;
  // Lets time pass until `deadline`; returns at once if it has passed. The
  // backend presents the screen, blinks and collects typed keys meanwhile.
  virtual void waitUntil(GameTime deadline) = 0;
  // The same, but may return early, as soon as a key has been typed; with
  // GameTime::max() it waits for a key alone.
  virtual void waitForKey(GameTime deadline) = 0;
  // The time of day of the operating system (the only use of the wall clock).
  // Not const: a reading is something the game takes from outside, which a
  // host may keep, or give from a replay.
  virtual TimeOfDay timeOfDay() = 0;
};

// What the console needs of the terminal besides the screen: the keys typed
// and the bell with which the line entry refuses a key.
class ConsolePort {
 public:
  virtual ~ConsolePort() = default;
  // The oldest key of the type-ahead, taken from it; none when it is empty.
  // The backend keeps the type-ahead as the PC's keyboard did, in a KeyQueue
  // that each key enters as it is typed: beyond its 15 keys a key is lost.
  virtual std::optional<Keystroke> takeTypedKey() = 0;
  virtual void ringBell() = 0;
  // The screen that the backend shows; called once when the machine is built.
  virtual void show(const Screen& screen) = 0;
  // The game has begun to wait for a key, and none is waiting: what the wait
  // answers, and the areas of the screen (in their order) that a reading of
  // it gives before the rest. Told once a wait, before the wait's first pause,
  // and again when a key that the wait did not take has been answered. A
  // backend with a keyboard alone has no use for it.
  virtual void keyWaitBegins(const KeyWait& /*wait*/, std::span<const ScreenArea> /*readFirst*/) {}
};

// A tone of the speaker's timeline: a square wave of 1,193,180 / divisor Hz
// from the start of period `startPeriod` for `periods` tone periods.
struct ToneEvent {
  std::uint16_t divisor = 0;
  std::int64_t startPeriod = 0;
  std::int64_t periods = 0;

  friend constexpr bool operator==(const ToneEvent&, const ToneEvent&) = default;
};

// Where the speaker's tones go to be heard (or recorded).
class SpeakerPort {
 public:
  virtual ~SpeakerPort() = default;
  // Called when a tone is queued; its start is already known then.
  virtual void toneScheduled(const ToneEvent& tone) = 0;
  // Everything from `time` on falls silent, tones already scheduled included.
  virtual void silenceFrom(GameTime time) = 0;
};

struct Platform {
  TimeSource& time;
  ConsolePort& console;
  SpeakerPort& speaker;
};

}  // namespace zandorix
