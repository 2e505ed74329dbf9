// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/host/game_pace.hpp"
#include "platform/host/paced_host.hpp"
#include "platform/terminal/cast_recorder.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/terminal_display.hpp"

namespace zandorix {

// The game's host in a real terminal: the game's time kept on the steady
// clock, the keys typed at the terminal, and the screen presented as the
// schedule says while the game waits. Waiting sleeps in ppoll(), with no
// timeout when nothing can change before a key, so a game waiting for a key
// costs no processor time. A terminal slower than the game is sent fewer
// pictures, never waited for: the game's time holds. When the terminal goes
// away (end of input, SIGHUP) the next wait ends the program by throwing
// ProgramEnd; Ctrl+C ends it at any wait (PacedHost::endOnCtrlC). A cast,
// where one is asked for, is fed each picture and bell too, timed from the
// game's start: the picture of an 80 x 25 xterm, whatever this terminal is.
class TerminalHost final : public PacedHost {
 public:
  // The game's time is kept by `pace`, which the sound follows too.
  explicit TerminalHost(GamePace& pace, CastRecorder* cast = nullptr);

  // ConsolePort
  std::optional<Keystroke> takeTypedKey() override;
  void ringBell() override;
  // The terminal's cursor steady too, where it can be shaped steady.
  void showSteady() override;

  // Gives the terminal back, then completes the cast (throws CastError where
  // it could not be written); the host is not used afterwards.
  void restore();
  // The program ended because the terminal hung up (SIGHUP).
  bool hungUp() const { return hungUp_; }

 private:
  HostTime hostNow() const override;
  void takeEvents(HostTime now) override;
  void shapeWait(WaitMoment& wait) const override;
  void present(HostTime now) override;
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) override;

  void takeSignals();
  void readTypedBytes();
  void takeDecoded();

  // The span since the game's start, for the cast.
  std::chrono::nanoseconds castTime(HostTime now) const { return now - castStart_; }

  TerminalDisplay display_;
  CastRecorder* cast_;
  HostTime castStart_;
  KeyDecoder decoder_;
  std::vector<TypedInput> decoded_;
  HostTime escapeDelay_;
  HostTime lastByte_{};
  bool hungUp_ = false;
};

// The program's end when the terminal is gone: end of input on stdin.
inline constexpr int kExitTerminalGone = 1;

}  // namespace zandorix
