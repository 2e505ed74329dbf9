// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_display.hpp"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "console/screen.hpp"
#include "platform/terminal/terminal_restore.hpp"

namespace zandorix {
namespace {

// The giving back waits for the terminal to take the last picture, unless it
// has stopped reading: after this long without taking a byte it is dropped.
constexpr int kLongestStallMs = 200;

}  // namespace

TerminalDisplay::TerminalDisplay() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalError("TERM is not set: the terminal's type is unknown");
  }
  // ncurses sets the modes of the output terminal: that is the one to give back.
  terminal_restore::saveTerminalState(STDOUT_FILENO);
  // Ours before ncurses starts, so that it leaves them to us.
  terminal_restore::installSignalHandlers();
  if (output_.nonBlocking()) {
    terminal_restore::setNonBlockingOutput(output_.fd());
  }

  TerminalAbilities abilities = probeTerminal(term);
  // Raw: Ctrl+C, Ctrl+Z, Ctrl+\, Ctrl+S and Ctrl+Q are keys of the game.
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  terminal_restore::setRestoreBytes(abilities.restoreBytes);

  escapeDelayMs_ = abilities.escapeDelayMs;
  enterBytes_ = std::move(abilities.enterBytes);
  bellBytes_ = std::move(abilities.bellBytes);
  sender_ = FrameSender(FrameWriter(std::move(abilities.controls)), output_);
  picture_ = TerminalPicture(std::move(abilities.style));
  // The size is the terminal's own, even where LINES and COLUMNS are
  // exported.
  picture_.resize(abilities.entryRows, abilities.entryColumns);
  takeSize();
  sender_.send(enterBytes_);
}

TerminalDisplay::~TerminalDisplay() {
  restore();
}

void TerminalDisplay::restore() {
  if (ended_) {
    return;
  }
  ended_ = true;
  // The last picture goes out before the screen is given back, not into it.
  sender_.drain(kLongestStallMs);
  terminal_restore::restoreTerminal();
  terminal_restore::setNonBlockingOutput(-1);  // closed with the display
}

void TerminalDisplay::takeSize() {
  if (struct winsize window{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    if (const auto size = drawingSize(window.ws_row, window.ws_col)) {
      picture_.resize(size->rowCount, size->columnCount);
    }
  }
}

void TerminalDisplay::resize() {
  takeSize();
  sender_.forget();
}

void TerminalDisplay::resume() {
  // The stop gave the terminal back: its modes and screen are taken again,
  // and nothing is known of what it shows. What was still to be sent of a
  // picture belongs to the screen given back, after whose controls it would
  // be text: it goes.
  reset_prog_mode();
  sender_.dropPending();
  picture_.forgetCursorShape();
  takeSize();
  sender_.send(enterBytes_);
  checkLoss();
}

void TerminalDisplay::present(const Screen& screen, bool blinkShown) {
  const Picture& picture = picture_.draw(screen, blinkShown);
  sender_.present(picture, picture_.cursorShapeChange(screen.cursorMark()));
  checkLoss();
}

void TerminalDisplay::sendPending() {
  sender_.sendPending();
  checkLoss();
}

void TerminalDisplay::checkLoss() {
  if (sender_.takeLoss()) {
    picture_.forgetCursorShape();
  }
}

void TerminalDisplay::ringBell() {
  sender_.send(bellBytes_);
  checkLoss();
}

void TerminalDisplay::addTerminfoKeys(KeyDecoder& decoder) const {
  zandorix::addTerminfoKeys(decoder);
}

}  // namespace zandorix
