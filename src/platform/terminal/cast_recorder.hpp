// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <string>

#include "console/screen.hpp"
#include "platform/terminal/asciicast_file.hpp"
#include "platform/terminal/frame_writer.hpp"
#include "platform/terminal/terminal_picture.hpp"
#include "platform/terminal/terminfo_probe.hpp"

namespace zandorix {

// What the terminal front-end writes to an 80 x 25 xterm, kept as an
// asciicast v2 file, whatever terminal (if any) the game is played on: the
// bytes of its own frame writer for the xterm-256color entry with COLORTERM
// unset (256 colours: the cube's and the grey ramp's nearest to VGA, which
// no theme remaps), each write an event at its time. The terminal taken
// over (the alternate screen) at the first picture, then each picture's
// changes, the bells, and the terminal given back at the end.
class CastRecorder {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr const char* kTerminalType = "xterm-256color";

  // Creates or truncates the file and writes the header; throws CastError,
  // naming the file, when it cannot.
  explicit CastRecorder(const std::string& path);
  CastRecorder(const CastRecorder&) = delete;
  CastRecorder& operator=(const CastRecorder&) = delete;

  // The screen presented at `time` (a steady span since the play began),
  // its blinking characters shown or not: what the terminal front-end
  // writes for it, where anything changed.
  void present(const Screen& screen, bool blinkShown, std::chrono::nanoseconds time);
  // The cursor's shapes steady from now on, as the steady screen's.
  void showSteady() { picture_.showSteady(); }
  // The terminal's bell rung at `time`.
  void ringBell(std::chrono::nanoseconds time);
  // The play ended at `time`: the terminal given back, and the file
  // completed; nothing is recorded after. Throws CastError where a write
  // failed. A recorder never finished leaves the cast as a killed game
  // does: good up to its last event.
  void finish(std::chrono::nanoseconds time);

 private:
  CastRecorder(TerminalAbilities abilities, const std::string& path);
  // The alternate screen and the rest that go out before the first picture.
  void takeOver(std::chrono::nanoseconds time);

  std::string enterBytes_;
  std::string restoreBytes_;
  std::string bellBytes_;
  FrameWriter writer_;
  TerminalPicture picture_;
  AsciicastFile file_;
  bool takenOver_ = false;
  bool finished_ = false;
};

}  // namespace zandorix
