// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <vector>

#include "platform/host/game_pace.hpp"
#include "platform/host/paced_host.hpp"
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
// ProgramEnd; Ctrl+C ends it at any wait (PacedHost::endOnCtrlC).
class TerminalHost final : public PacedHost {
 public:
  // The game's time is kept by `pace`, which the sound follows too.
  explicit TerminalHost(GamePace& pace);

  // ConsolePort
  std::optional<Keystroke> takeTypedKey() override;
  void ringBell() override { display_.ringBell(); }

  // Gives the terminal back; the host is not used afterwards.
  void restore() { display_.restore(); }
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

  TerminalDisplay display_;
  KeyDecoder decoder_;
  std::vector<TypedInput> decoded_;
  HostTime escapeDelay_;
  HostTime lastByte_{};
  bool hungUp_ = false;
};

// The program's end when the terminal is gone: end of input on stdin.
inline constexpr int kExitTerminalGone = 1;

}  // namespace zandorix
