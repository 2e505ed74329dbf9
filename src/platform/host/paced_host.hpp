// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <span>

#include "console/key_queue.hpp"
#include "console/platform.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/host_sound.hpp"
#include "platform/host/host_speech.hpp"
#include "platform/host/present_schedule.hpp"
#include "platform/host/replay.hpp"
#include "platform/host/replay_feed.hpp"
#include "platform/host/speech_reading.hpp"
#include "platform/host/typed_input.hpp"

namespace zandorix {

// What the three front-ends (the terminal, the window, the page) are alike
// as the game's time and console: the game's time kept by a GamePace on the
// front-end's clock, the type-ahead, the bell, the sound's work, and the one
// loop of every wait. The loop asks the schedule what to do next and the
// front-end to do it, through the hooks below, called in this order at each
// wake:
//   takeEvents   what came while it slept (keys, signals, window events),
//                the game's time settled for `now`; may end the program by
//                throwing ProgramEnd
//   shapeWait    what the front-end knows of the wait that the loop does not
//                (a terminal too small to play in, a display still busy)
//   present      the screen shown as at `now`; the schedule then records it
//   sleepUntil   sleep until `wakeAt` or an event; with no `wakeAt`, until an
//                event alone
// Before each sleep the loop does the sound's work (HostSound::wakeAt) and
// wakes no later than the sound wants. Where the front-end asks for it,
// Ctrl+C ends the program at every wait but the line entry's, which answers
// it as the game did, with "*Break*": see endOnCtrlC.
class PacedHost : public TimeSource, public ConsolePort {
 public:
  PacedHost(const PacedHost&) = delete;
  PacedHost& operator=(const PacedHost&) = delete;
  ~PacedHost() override = default;

  // TimeSource
  GameTime now() const final { return pace_.now(); }
  void waitUntil(GameTime deadline) final { wait(deadline, false); }
  void waitForKey(GameTime deadline) final { wait(deadline, true); }
  TimeOfDay timeOfDay() final;
  // ConsolePort
  // May end the program (throws ProgramEnd): see endOnCtrlC.
  std::optional<Keystroke> takeTypedKey() override;
  void ringBell() override;
  void keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> readFirst) override;
  void show(const Screen& screen) final { screen_ = &screen; }

  // A steady screen (see PresentSchedule::setSteady), before the game starts.
  virtual void showSteady() { schedule_.setSteady(true); }

  // The sound whose work the waits do, and which rings the console's bell
  // where the front-end has none of its own (the window, the page). None:
  // no sound's work, and a refused key answered by nothing, as in a
  // terminal with its bell turned off.
  void setSound(HostSound* sound) { sound_ = sound; }
  // The speech that each wait for a key reads the screen to (SpeechReading),
  // speaking from the start or not. While it speaks, F12 is the host's, not
  // the game's (which asks for it nowhere, and whose line entry ignores it):
  // it reads the whole screen again.
  void setSpeech(HostSpeech* speech, bool speaking) {
    speech_ = speech;
    speaking_ = speaking;
  }
  // Speech turned on (the whole screen read) or off (silenced at once).
  void toggleSpeech();

  // Plays `replay` back: its keys come at their game times and its clock's
  // readings in turn, and the keys typed meanwhile are dropped (Ctrl+C,
  // where it ends the program, still ends it). Once the replay has run out
  // the game goes on live. Before the game starts.
  void playReplay(const Replay& replay) { feed_ = ReplayFeed(replay); }
  // Whether a replay still plays.
  bool replaying() const { return !feed_.runOut(); }
  // Keeps what the game takes from outside, live, in `sink`: each key as the
  // game takes it, each key refused, each reading of the clock, each with
  // its game time. A replay played back is not kept again: its records are
  // the sink's already (see ReplayFileWriter).
  void keepReplay(ReplaySink& sink) { keeper_ = &sink; }

 protected:
  // Blink phases count from game time 0; `cursorBlink` says whether the
  // front-end draws the cursor mark itself.
  PacedHost(GamePace& pace, PresentSchedule::CursorBlink cursorBlink)
      : pace_(pace), schedule_(pace.hostTimeOf(GameTime{0}), cursorBlink) {}

  // A key typed, or a key refused, which rings the bell. May end the
  // program (throws ProgramEnd): see endOnCtrlC.
  void type(const TypedInput& input);
  // Ctrl+C ends the program (status 130) wherever the game is, as a
  // terminal's user expects of it, rather than counting as any key: at once
  // when it is typed, unless the line entry waits for its keys; there it
  // joins the type-ahead and the line entry answers it with "*Break*", as
  // the game did. One that the line entry's Enter came before ends the
  // program when the game takes it. Not asked for, Ctrl+C is a key like
  // any other.
  void endOnCtrlC() { ctrlCEnds_ = true; }

  virtual HostTime hostNow() const = 0;
  virtual void takeEvents(HostTime /*now*/) {}
  virtual void shapeWait(WaitMoment& /*wait*/) const {}
  virtual void present(HostTime now) = 0;
  virtual void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) = 0;

  GamePace& pace_;
  PresentSchedule schedule_;
  // The type-ahead: beyond its 15 keys a key is lost, as on the PC.
  KeyQueue typed_;
  const Screen* screen_ = nullptr;

 private:
  void wait(GameTime deadline, bool forKey);
  // Ctrl+C, typed now, ends the program (see endOnCtrlC).
  bool ctrlCEndsHere() const { return ctrlCEnds_ && !lineEntryReads_; }
  // The sound's work done at `wait.now`; the earlier of `wakeAt` and its wake.
  std::optional<HostTime> soundWake(std::optional<HostTime> wakeAt, const WaitMoment& wait);
  // Where the wait for `deadline` stops next: at the replay's next key, if
  // it comes first.
  GameTime replayStop(GameTime deadline) const;
  // The replay's keys and refusals due by `time`, typed.
  void typeReplayed(GameTime time);
  // The game time of a key typed now within the wait: later than the
  // wait's start (see GamePace::keyCame), no later than its end.
  GameTime typedMoment() const;
  void keep(const ReplayRecord& record) {
    if (keeper_ != nullptr) {
      keeper_->keep(record);
    }
  }

  HostSound* sound_ = nullptr;
  HostSpeech* speech_ = nullptr;
  bool speaking_ = false;
  SpeechReading reading_;
  bool ctrlCEnds_ = false;
  // The line entry waits for its keys: from its wait's beginning to the key
  // that ends it.
  bool lineEntryReads_ = false;
  ReplayFeed feed_;
  ReplaySink* keeper_ = nullptr;
  // The keys of the replay in the type-ahead, ahead of any typed live.
  std::size_t replayedQueued_ = 0;
  // The deadline of the wait in hand.
  GameTime waitDeadline_{0};
};

}  // namespace zandorix
