// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_display.hpp"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "platform/terminal/terminal_restore.hpp"

namespace zandorix {
namespace {

// The giving back waits for the terminal to take the last picture, unless it
// has stopped reading: after this long without taking a byte it is dropped.
constexpr int kLongestStallMs = 200;
// DECSCUSR shapes.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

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

  depth_ = abilities.depth;
  colours_ = abilities.colours;
  escapeDelayMs_ = abilities.escapeDelayMs;
  enterBytes_ = std::move(abilities.enterBytes);
  bellBytes_ = std::move(abilities.bellBytes);
  sender_ = FrameSender(FrameWriter(std::move(abilities.controls)), output_);
  // The size is the terminal's own, even where LINES and COLUMNS are
  // exported.
  rows_ = abilities.entryRows;
  columns_ = abilities.entryColumns;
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
      rows_ = size->rowCount;
      columns_ = size->columnCount;
    }
  }
  placement_ = placeScreen(rows_, columns_);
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
  cursorShape_ = -1;
  takeSize();
  sender_.send(enterBytes_);
  checkLoss();
}

ShownCell TerminalDisplay::shownCell(char32_t glyph, int foreground, int background) const {
  ShownCell cell{glyph, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), false, false};
  if (!colours_) {
    // Without colours, light panels in reverse.
    cell.foreground = 7;
    cell.background = 0;
    cell.reverse = background != 0;
  } else if (depth_ == ColourDepth::ansi8) {
    cell.bold = terminalColour(foreground, depth_).bold;
  }
  return cell;
}

void TerminalDisplay::present(const Screen& screen, bool blinkShown) {
  // The margins around a screen smaller than the terminal are black.
  picture_.reset(rows_, columns_);
  if (placement_.fits) {
    drawScreen(screen, blinkShown);
  } else {
    drawNotice();
  }
  std::string cursorShape;
  addCursorShape(cursorShape, screen.cursorMark());
  sender_.present(picture_, cursorShape);
  checkLoss();
}

void TerminalDisplay::sendPending() {
  sender_.sendPending();
  checkLoss();
}

void TerminalDisplay::checkLoss() {
  if (sender_.takeLoss()) {
    cursorShape_ = -1;
  }
}

void TerminalDisplay::drawScreen(const Screen& screen, bool blinkShown) {
  for (int row = 1; row <= placement_.rowsShown; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const bool hidden = cell.blink && !blinkShown;
      const std::uint8_t code = hidden ? std::uint8_t{' '} : cell.code;
      picture_.at(placement_.top + row - 1, placement_.left + column - 1) =
          shownCell(cp437ToUnicode(code), cell.foreground, cell.background);
    }
  }
  const CursorMark mark = screen.cursorMark();
  picture_.cursorShown = mark != CursorMark::hidden && screen.cursorRow() <= placement_.rowsShown;
  picture_.cursorRow = placement_.top + screen.cursorRow() - 1;
  picture_.cursorColumn = placement_.left + screen.cursorColumn() - 1;
}

void TerminalDisplay::addCursorShape(std::string& bytes, CursorMark mark) {
  if (mark == CursorMark::hidden) {
    return;  // the shape of a hidden cursor does not matter
  }
  const int shape = mark == CursorMark::underline ? kBlinkingUnderline : kBlinkingBlock;
  if (shape == cursorShape_) {
    return;
  }
  cursorShape_ = shape;
  bytes += cursorShapeBytes(shape);
}

void TerminalDisplay::drawNotice() {
  const std::array<std::string, 3> notice = {
      "ZANDORIX needs a terminal of 80 x 25",
      "(80 x 24 will do); this one is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ".",
      "Please make it larger.",
  };
  const int top = std::max(0, (rows_ - static_cast<int>(notice.size())) / 2);
  for (std::size_t index = 0; index < notice.size(); ++index) {
    const int row = top + static_cast<int>(index);
    const int width = static_cast<int>(notice[index].size());
    const int left = std::max(0, (columns_ - width) / 2);
    for (int offset = 0; offset < width && row < rows_ && left + offset < columns_; ++offset) {
      const auto character = static_cast<unsigned char>(notice[index][static_cast<std::size_t>(offset)]);
      picture_.at(row, left + offset) = shownCell(character, 15, 0);
    }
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
