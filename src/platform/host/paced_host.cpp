// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/paced_host.hpp"

#include <algorithm>

#include "console/program_end.hpp"
#include "platform/host/screen_words.hpp"
#include "platform/host/time_of_day.hpp"

namespace zandorix {
namespace {

constexpr Keystroke kCtrlC = Keystroke::character(3);
constexpr Keystroke kEnter = Keystroke::character(13);
constexpr Keystroke kReadAgain = Keystroke::extended(scan::kF12);

}  // namespace

TimeOfDay PacedHost::timeOfDay() {
  if (replaying()) {
    // A replay whose readings have run out before its keys plays on with
    // the real clock: it is not this game's.
    if (const std::optional<TimeOfDay> replayed = feed_.takeClock()) {
      return *replayed;
    }
    return localTimeOfDay();
  }
  const TimeOfDay read = localTimeOfDay();
  keep(ReplayRecord::clockAt(pace_.now(), read));
  return read;
}

void PacedHost::ringBell() {
  if (sound_ != nullptr) {
    sound_->ringBell(pace_.heardAt(hostNow()));
  }
}

std::optional<Keystroke> PacedHost::takeTypedKey() {
  const std::optional<Keystroke> key = typed_.pop();
  if (key && replayedQueued_ > 0) {
    --replayedQueued_;
  } else if (key) {
    keep(ReplayRecord::keyAt(pace_.now(), *key));
  }
  if (key == kCtrlC && ctrlCEndsHere()) {
    throw ProgramEnd{kExitAfterBreak, {}};
  }
  if (key == kEnter || key == kCtrlC) {
    lineEntryReads_ = false;  // the line entry's last key
  }
  return key;
}

void PacedHost::keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> readFirst) {
  lineEntryReads_ = wait.kind == KeyWaitKind::lineEntry;
  if (speech_ != nullptr && screen_ != nullptr) {
    // Kept up while speech is off too, so that it reads on from here.
    const std::string said = reading_.heard(screenWords(*screen_, readFirst));
    if (speaking_ && !said.empty()) {
      speech_->say(said);
    }
  }
}

void PacedHost::toggleSpeech() {
  if (speech_ != nullptr) {
    speaking_ = !speaking_;
    speech_->say(speaking_ ? reading_.whole() : std::string());
  }
}

GameTime PacedHost::typedMoment() const {
  return std::max(pace_.heardAt(hostNow()), std::min(pace_.now() + GameTime{1}, waitDeadline_));
}

void PacedHost::type(const TypedInput& input) {
  if (speaking_ && !input.refused && input.key == kReadAgain) {
    speech_->say(reading_.whole());
    return;
  }
  if (replaying()) {
    // The replay's keys are the game's while it plays.
    if (ctrlCEnds_ && !input.refused && input.key == kCtrlC) {
      throw ProgramEnd{kExitAfterBreak, {}};
    }
    return;
  }
  if (input.refused) {
    keep(ReplayRecord::refusedAt(typedMoment()));
    ringBell();
  } else if (input.key == kCtrlC && ctrlCEndsHere()) {
    keep(ReplayRecord::keyAt(typedMoment(), kCtrlC));
    throw ProgramEnd{kExitAfterBreak, {}};
  } else {
    typed_.push(input.key);
  }
}

GameTime PacedHost::replayStop(GameTime deadline) const {
  const std::optional<GameTime> next = feed_.nextKeyTime();
  return next && *next < deadline ? std::max(*next, pace_.now()) : deadline;
}

void PacedHost::typeReplayed(GameTime time) {
  while (const std::optional<ReplayRecord> record = feed_.takeKeyDueBy(time)) {
    if (record->kind == ReplayRecord::Kind::refused) {
      ringBell();
    } else if (record->key == kCtrlC && ctrlCEndsHere()) {
      throw ProgramEnd{kExitAfterBreak, {}};
    } else if (typed_.push(record->key)) {
      ++replayedQueued_;
    }
  }
}

std::optional<HostTime> PacedHost::soundWake(std::optional<HostTime> wakeAt, const WaitMoment& wait) {
  if (sound_ == nullptr) {
    return wakeAt;
  }
  const HostTime wake = sound_->wakeAt(wait.now, pace_.heardAt(wait.now), wait.forKey);
  if (wake == HostTime::max()) {
    return wakeAt;
  }
  return std::min(wakeAt.value_or(HostTime::max()), wake);
}

void PacedHost::wait(GameTime deadline, bool forKey) {
  // A Ctrl+C typed with the line entry's Enter, behind it, ends the program
  // at the first wait after the line entry.
  if (ctrlCEndsHere() && typed_.holds(kCtrlC)) {
    if (replayedQueued_ == 0) {
      keep(ReplayRecord::keyAt(pace_.now(), kCtrlC));
    }
    throw ProgramEnd{kExitAfterBreak, {}};
  }
  // A wait of no time: nothing can come in it, and nothing need be shown
  // before the next. (A key is always later than the wait it came in.)
  if (deadline <= pace_.now()) {
    return;
  }
  waitDeadline_ = deadline;
  pace_.woke(hostNow(), deadline);
  const bool pause = PresentSchedule::isPause(hostNow(), pace_.hostTimeOf(deadline), forKey);
  for (;;) {
    // A replay's key stops the wait at its time, and is typed then.
    const GameTime stop = replayStop(deadline);
    const HostTime current = hostNow();
    pace_.woke(current, stop);
    takeEvents(current);
    WaitMoment moment{
        .now = current, .end = pace_.hostTimeOf(stop), .forKey = forKey, .keyTyped = !typed_.empty(), .pause = pause};
    shapeWait(moment);
    const WaitStep step = schedule_.next(*screen_, moment);
    switch (step.kind) {
      case WaitStep::Kind::present:
        // Presenting takes a while: the step after it is decided afresh.
        present(current);
        schedule_.presented(*screen_, current);
        continue;
      case WaitStep::Kind::keyCame:
        if (replayedQueued_ > 0) {
          // A replay's key held back (a terminal too small to play in)
          // is the game's at its own time, already passed.
          pace_.reached(pace_.now());
        } else {
          pace_.keyCame(current, deadline);
        }
        return;
      case WaitStep::Kind::reached:
        pace_.reached(stop);
        typeReplayed(stop);
        if (stop == deadline || (forKey && !typed_.empty())) {
          return;
        }
        continue;
      case WaitStep::Kind::sleep:
        break;
    }
    sleepUntil(soundWake(step.wakeAt, moment), moment);
  }
}

}  // namespace zandorix
