// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

#include "console/screen.hpp"
#include "platform/terminal/frame_sender.hpp"
#include "platform/terminal/frame_writer.hpp"
#include "platform/terminal/terminal_output.hpp"
#include "platform/terminal/terminal_picture.hpp"
#include "platform/terminal/terminfo_probe.hpp"

namespace zandorix {

class KeyDecoder;

// The game's 80 x 25 screen shown in the terminal, on the alternate screen,
// in raw mode, as a TerminalPicture draws it. ncurses gives the terminfo entry (what the terminal can do, read by
// probeTerminal), the modes and the keys; what the terminal is sent comes
// from the frame writer alone, only what changed, at the pace the terminal
// takes it: nothing here waits for the terminal (see FrameSender) but the
// giving back.
// The terminal is that of stdin and stdout; it is given back on destruction.
class TerminalDisplay {
 public:
  TerminalDisplay();
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;
  ~TerminalDisplay();

  // Shows `screen` (blinking cells only when `blinkShown`), or the notice
  // that the terminal is too small. Not while sending(): the host's
  // schedule holds a picture until the one before has gone.
  void present(const Screen& screen, bool blinkShown);
  // Bytes wait for the terminal to take them.
  bool sending() const { return sender_.sending(); }
  // Sends what the terminal takes now; wait for outputFd() to be writable.
  void sendPending();
  int outputFd() const { return output_.fd(); }
  // The terminal has changed its size: take the new one; all is redrawn.
  void resize();
  // Takes the terminal again after the process was stopped; all is redrawn.
  void resume();
  bool fits() const { return picture_.fits(); }
  // The cursor's shapes steady from now on, where the terminal has them.
  void showSteady() { picture_.showSteady(); }
  void ringBell();

  // The key sequences that the terminal's terminfo entry names: the entry
  // that the display started ncurses on.
  void addTerminfoKeys(KeyDecoder& decoder) const;
  int escapeDelayMs() const { return escapeDelayMs_; }

  // Gives the terminal back as it was: normal screen, cursor and its shape,
  // colours, termios. Safe to call more than once.
  void restore();

 private:
  // Forgets the cursor shape sent when the terminal lost bytes.
  void checkLoss();
  // The terminal's size in rows and columns; where it tells none, the size
  // it had.
  void takeSize();

  int escapeDelayMs_ = 0;
  TerminalOutput output_;
  FrameSender sender_{FrameWriter{TerminalControls{}}, output_};
  TerminalPicture picture_{PictureStyle{}};
  std::string enterBytes_;  // the alternate screen
  std::string bellBytes_;
  bool ended_ = false;
};

}  // namespace zandorix
