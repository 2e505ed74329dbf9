// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/present_schedule.hpp"

#include <algorithm>

namespace zandorix {

bool PresentSchedule::cursorMarkBlinks(const Screen& screen) const {
  return !steady_ && cursorBlink_ == CursorBlink::drawnByHost && screen.cursorMark() != CursorMark::hidden;
}

bool PresentSchedule::changed(const Screen& screen, HostTime now) const {
  if (!presentedOnce_ || screen.revision() != presentedRevision_) {
    return true;
  }
  const DisplayPhase phase = phaseAt(now);
  return (screenBlinks_ && !steady_ && phase.blinkShown != presentedPhase_.blinkShown) ||
         (cursorMarkBlinks(screen) && phase.cursorShown != presentedPhase_.cursorShown);
}

void PresentSchedule::presented(const Screen& screen, HostTime now) {
  if (!presentedOnce_ || screen.revision() != presentedRevision_) {
    screenBlinks_ = anyBlinking(screen);
  }
  presentedOnce_ = true;
  presentedRevision_ = screen.revision();
  presentedPhase_ = phaseAt(now);
  lastPresent_ = now;
}

std::optional<HostTime> PresentSchedule::nextTurn(const Screen& screen, HostTime now) const {
  if (cursorMarkBlinks(screen)) {
    return start_ + nextPhaseChange(now - start_);
  }
  if (screenBlinks_ && !steady_) {
    return start_ + nextBlinkChange(now - start_);
  }
  return std::nullopt;
}

WaitStep PresentSchedule::next(const Screen& screen, const WaitMoment& wait) const {
  const bool pictureChanged = changed(screen, wait.now);
  const HostTime sincePresent = wait.now - lastPresent_;
  const bool behind = wait.now >= wait.end;
  if (pictureChanged && !wait.displayBusy &&
      (wait.pause || sincePresent >= (behind ? HostTime{kBehindInterval} : HostTime{kDrawingInterval}))) {
    return {WaitStep::Kind::present, std::nullopt};
  }
  if (wait.forKey && wait.keyTyped) {
    return {WaitStep::Kind::keyCame, std::nullopt};
  }
  if (wait.now >= wait.end) {
    return {WaitStep::Kind::reached, std::nullopt};
  }
  std::optional<HostTime> wake;
  if (!pictureChanged) {
    wake = nextTurn(screen, wait.now);
  } else if (!wait.displayBusy) {
    wake = lastPresent_ + kDrawingInterval;
  }
  if (wait.end != HostTime::max()) {
    wake = std::min(wake.value_or(HostTime::max()), wait.end);
  }
  return {WaitStep::Kind::sleep, wake};
}

}  // namespace zandorix
