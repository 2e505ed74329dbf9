// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <stdexcept>
#include <string>

#include "platform/terminal/frame_writer.hpp"
#include "platform/terminal/terminal_picture.hpp"

namespace zandorix {

class KeyDecoder;

// The terminal cannot be taken over (unknown type, no terminfo entry).
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the terminal can do, as its terminfo entry tells it.
struct TerminalAbilities {
  // The controls that draw, at the colour depth the terminal allows.
  TerminalControls controls;
  // That depth, and the cursor's shapes.
  PictureStyle style;
  std::string enterBytes;    // the alternate screen
  std::string restoreBytes;  // attributes, colours, cursor and screen given back
  std::string bellBytes;
  // The size to draw in until the terminal tells its own.
  int entryRows = 0;
  int entryColumns = 0;
  // How long an ESC stands alone before it is the Esc key.
  int escapeDelayMs = 0;
};

// Starts ncurses on stdin and stdout for the terminal of type `terminalType`
// ($TERM), with the entry of its family that has direct colour where
// COLORTERM asks for it, and reads what the terminal can do. ncurses sends
// nothing: all the terminal gets is what the caller writes. Throws
// TerminalError where the game cannot be played on such a terminal.
TerminalAbilities probeTerminal(const std::string& terminalType);

// What a terminal of type `terminalName` can do, from its terminfo entry
// alone: no terminal is at hand, COLORTERM is taken as unset, and ncurses'
// own terminal, where it has one, stays as it was. Throws TerminalError
// where the type has no entry.
TerminalAbilities namedTerminalAbilities(const std::string& terminalName);

// The key sequences that the terminal's terminfo entry names.
void addTerminfoKeys(KeyDecoder& decoder);

}  // namespace zandorix
