// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_host.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "platform/terminal/terminal_restore.hpp"

namespace zandorix {
namespace {

timespec toTimespec(HostTime duration) {
  const auto clamped = std::max(duration, HostTime::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clamped);
  return timespec{static_cast<time_t>(seconds.count()),
                  static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(clamped - seconds).count())};
}

}  // namespace

TerminalHost::TerminalHost(GamePace& pace, CastRecorder* cast)
    : PacedHost(pace, PresentSchedule::CursorBlink::terminalsOwn),
      cast_(cast),
      castStart_(pace.hostTimeOf(GameTime{0})),
      escapeDelay_(std::chrono::milliseconds(display_.escapeDelayMs())) {
  display_.addTerminfoKeys(decoder_);
  endOnCtrlC();
}

void TerminalHost::ringBell() {
  display_.ringBell();
  if (cast_ != nullptr) {
    cast_->ringBell(castTime(hostNow()));
  }
}

void TerminalHost::showSteady() {
  PacedHost::showSteady();
  display_.showSteady();
  if (cast_ != nullptr) {
    cast_->showSteady();
  }
}

void TerminalHost::restore() {
  display_.restore();
  if (cast_ != nullptr) {
    cast_->finish(castTime(hostNow()));
  }
}

HostTime TerminalHost::hostNow() const {
  return steadyHostNow();
}

std::optional<Keystroke> TerminalHost::takeTypedKey() {
  // A terminal too small to show the game holds its keys until it is larger.
  if (typed_.empty() || !display_.fits()) {
    return std::nullopt;
  }
  return PacedHost::takeTypedKey();
}

void TerminalHost::takeSignals() {
  if (terminal_restore::hangupArrived()) {
    hungUp_ = true;
    throw ProgramEnd{128 + SIGHUP, {}};
  }
  if (terminal_restore::takeResume()) {
    display_.resume();
    schedule_.forget();
  }
  if (terminal_restore::takeResize()) {
    display_.resize();
    schedule_.forget();
  }
}

void TerminalHost::takeDecoded() {
  for (const TypedInput& input : decoded_) {
    type(input);
  }
  decoded_.clear();
}

void TerminalHost::readTypedBytes() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  if (count <= 0) {
    takeSignals();  // a hang-up tells why the input ended
    throw ProgramEnd{kExitTerminalGone, "zandorix: the terminal has gone away (end of input)"};
  }
  lastByte_ = hostNow();
  decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), decoded_);
  takeDecoded();
}

void TerminalHost::takeEvents(HostTime now) {
  takeSignals();
  if (decoder_.pending() && now - lastByte_ >= escapeDelay_) {
    decoder_.flush(decoded_);
    takeDecoded();
  }
}

void TerminalHost::shapeWait(WaitMoment& wait) const {
  // A terminal too small to show the game holds a key wait until it is larger.
  if (wait.forKey && !display_.fits()) {
    wait.end = HostTime::max();
    wait.keyTyped = false;
  }
  wait.displayBusy = display_.sending();
}

void TerminalHost::present(HostTime now) {
  const bool blinkShown = schedule_.phaseAt(now).blinkShown;
  display_.present(*screen_, blinkShown);
  if (cast_ != nullptr) {
    cast_->present(*screen_, blinkShown, castTime(now));
  }
}

void TerminalHost::sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& /*wait*/) {
  if (decoder_.pending()) {
    wakeAt = std::min(wakeAt.value_or(HostTime::max()), lastByte_ + escapeDelay_);
  }
  // The output is watched only while bytes wait for it: a terminal with
  // room would wake every sleep.
  const bool sending = display_.sending();
  std::array<pollfd, 3> watched = {pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{terminal_restore::wakeFd(), POLLIN, 0},
                                   pollfd{display_.outputFd(), POLLOUT, 0}};
  timespec timeout{};
  if (wakeAt) {
    timeout = toTimespec(*wakeAt - hostNow());
  }
  const int ready = ::ppoll(watched.data(), sending ? 3 : 2, wakeAt ? &timeout : nullptr, nullptr);
  if (ready > 0 && sending && watched[2].revents != 0) {
    display_.sendPending();
  }
  if (ready > 0 && (watched[1].revents & POLLIN) != 0) {
    terminal_restore::drainWake();
  }
  if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    readTypedBytes();
  }
  if (ready > 0 && (watched[0].revents & POLLNVAL) != 0) {
    throw ProgramEnd{kExitTerminalGone, "zandorix: the terminal has gone away (input closed)"};
  }
}

}  // namespace zandorix
