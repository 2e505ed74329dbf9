// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/capture/capture_host.hpp"

#include <algorithm>
#include <stdexcept>

#include "console/program_end.hpp"

namespace zandorix {

CaptureHost::CaptureHost(GamePace& pace, PresentSchedule::CursorBlink cursorBlink, CapturedPictures* pictures)
    : PacedHost(pace, cursorBlink), start_(pace.hostTimeOf(GameTime{0})), clock_(start_), pictures_(pictures) {
  // As the terminal and the window have it, for a replay's Ctrl+C.
  endOnCtrlC();
}

void CaptureHost::present(HostTime now) {
  if (pictures_ != nullptr) {
    pictures_->present(*screen_, schedule_.phaseAt(now), now - start_);
  }
}

void CaptureHost::sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) {
  if (!replaying() && wait.forKey && !wait.keyTyped) {
    if (!runOutAt_) {
      runOutAt_ = clock_;
    }
    const HostTime end = *runOutAt_ + kLastScreenHeld;
    if (clock_ >= end) {
      throw ProgramEnd{kExitAfterFarewell, {}};
    }
    clock_ = std::min(wakeAt.value_or(end), end);
    return;
  }
  if (!wakeAt) {
    // Only a key could end this wait, and none will come.
    throw std::logic_error("the capture waits for an event that cannot come");
  }
  clock_ = std::max(clock_, *wakeAt);
}

}  // namespace zandorix
