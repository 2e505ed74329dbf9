// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/paced_host.hpp"

#include <algorithm>

#include "console/program_end.hpp"
#include "platform/host/time_of_day.hpp"

namespace zandorix {
namespace {

constexpr Keystroke kCtrlC = Keystroke::character(3);
constexpr Keystroke kEnter = Keystroke::character(13);

}  // namespace

TimeOfDay PacedHost::timeOfDay() const {
  return localTimeOfDay();
}

void PacedHost::ringBell() {
  if (sound_ != nullptr) {
    sound_->ringBell(pace_.heardAt(hostNow()));
  }
}

std::optional<Keystroke> PacedHost::takeTypedKey() {
  const std::optional<Keystroke> key = typed_.pop();
  if (key == kCtrlC && ctrlCEndsHere()) {
    throw ProgramEnd{kExitAfterBreak, {}};
  }
  if (key == kEnter || key == kCtrlC) {
    lineEntryReads_ = false;  // the line entry's last key
  }
  return key;
}

void PacedHost::keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> /*readFirst*/) {
  lineEntryReads_ = wait.kind == KeyWaitKind::lineEntry;
}

void PacedHost::type(const TypedInput& input) {
  if (input.refused) {
    ringBell();
  } else if (input.key == kCtrlC && ctrlCEndsHere()) {
    throw ProgramEnd{kExitAfterBreak, {}};
  } else {
    typed_.push(input.key);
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
    throw ProgramEnd{kExitAfterBreak, {}};
  }
  pace_.woke(hostNow(), deadline);
  const bool pause = PresentSchedule::isPause(hostNow(), pace_.hostTimeOf(deadline), forKey);
  for (;;) {
    const HostTime current = hostNow();
    pace_.woke(current, deadline);
    takeEvents(current);
    WaitMoment moment{.now = current,
                      .end = pace_.hostTimeOf(deadline),
                      .forKey = forKey,
                      .keyTyped = !typed_.empty(),
                      .pause = pause};
    shapeWait(moment);
    const WaitStep step = schedule_.next(*screen_, moment);
    switch (step.kind) {
      case WaitStep::Kind::present:
        // Presenting takes a while: the step after it is decided afresh.
        present(current);
        schedule_.presented(*screen_, current);
        continue;
      case WaitStep::Kind::keyCame:
        pace_.keyCame(current, deadline);
        return;
      case WaitStep::Kind::reached:
        pace_.reached(deadline);
        return;
      case WaitStep::Kind::sleep:
        break;
    }
    sleepUntil(soundWake(step.wakeAt, moment), moment);
  }
}

}  // namespace zandorix
