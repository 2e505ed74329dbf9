// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/console.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "console/pacing.hpp"

namespace zandorix {

Console::Console(TimeSource& time, ConsolePort& port) : time_(time), port_(port) {
  port_.show(screen_);
}

void Console::selectTextMode() {}

void Console::setColours(int foreground, int background) {
  const bool inRange = foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15;
  assert(inRange);
  if (!inRange) {
    return;
  }
  foreground_ = foreground;
  background_ = background;
}

Cell Console::cellInForce(std::uint8_t code) const {
  return Cell{code, static_cast<std::uint8_t>(foreground_ % 16), static_cast<std::uint8_t>(background_ % 8),
              foreground_ >= 16};
}

void Console::clear() {
  screen_.fill(cellInForce(' '));
  screen_.placeCursor(1, 1);
  wrapPending_ = false;
  readFirst_.clear();
}

void Console::moveCursor(int row, int column) {
  assert(Screen::contains(row, column));
  if (!Screen::contains(row, column)) {
    return;
  }
  screen_.placeCursor(row, column);
  wrapPending_ = false;
}

void Console::print(std::string_view text) {
  const int row = screen_.cursorRow();
  const int column = screen_.cursorColumn();
  const int lastColumn = column + static_cast<int>(text.size()) - 1;
  if (!text.empty() && !wrapPending_ && lastColumn <= Screen::kColumns) {
    // Nearly every text fits on the rest of its row: one run of cells, and
    // the cursor where printing it character by character would leave it.
    screen_.setRun(row, column, text, cellInForce(' '));
    wrapPending_ = lastColumn == Screen::kColumns;
    screen_.placeCursor(row, wrapPending_ ? lastColumn : lastColumn + 1);
  } else {
    for (const char character : text) {
      putCharacter(static_cast<std::uint8_t>(character));
    }
  }
  spendDrawingTime();
}

void Console::printLine(std::string_view text) {
  print(text);
  endLine();
}

void Console::putCharacter(std::uint8_t code) {
  if (wrapPending_) {
    moveToNextRow();
  }
  const int row = screen_.cursorRow();
  const int column = screen_.cursorColumn();
  screen_.set(row, column, cellInForce(code));
  if (column == Screen::kColumns) {
    wrapPending_ = true;
  } else {
    screen_.placeCursor(row, column + 1);
  }
}

void Console::endLine() {
  moveToNextRow();
}

void Console::moveToNextRow() {
  wrapPending_ = false;
  const int row = screen_.cursorRow();
  if (row >= 24) {
    // Only rows 1 to 24 scroll; row 25 lies outside the text window.
    screen_.scrollTextWindow(cellInForce(' '));
    screen_.placeCursor(24, 1);
  } else {
    screen_.placeCursor(row + 1, 1);
  }
}

std::string Console::charText(int code) {
  return repeatChar(1, code);
}

std::string Console::repeatChar(int count, int code) {
  const bool inRange = count >= 0 && code >= 0 && code <= 255;
  assert(inRange);
  if (!inRange) {
    return {};
  }
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

void Console::spendDrawingTime() {
  time_.waitUntil(time_.now() + pacing::kDrawingTimePerText);
}

namespace {
// 0.1 ms doubled 10 times passes the 50 ms cap.
constexpr int kMostIdleDoublings = 10;
}  // namespace

std::string Console::pollKey() {
  // The keys typed while the game was busy wait in the machine's type-ahead
  // (a KeyQueue), in the order typed.
  if (const auto key = port_.takeTypedKey()) {
    idlePolls_ = 0;
    // Whatever the key does, the next poll that finds none waits anew.
    keyWaitTold_ = false;
    return key->text();
  }
  tellKeyWait();
  // A poll right after the previous empty one belongs to a waiting loop.
  if (time_.now() - lastIdlePollEnd_ > pacing::kFirstIdlePoll) {
    idlePolls_ = 0;
  }
  // Every wait for a key is a loop that does nothing but poll, so once the
  // polls have passed the cap nothing but a key can change what the loop
  // does: the next empty poll waits for one, and the machine sleeps till then.
  const GameTime deadline =
      idlePolls_ >= kMostIdleDoublings
          ? GameTime::max()
          : time_.now() + std::min(pacing::kFirstIdlePoll * (std::int64_t{1} << idlePolls_), pacing::kLongestIdlePoll);
  idlePolls_ = std::min(idlePolls_ + 1, kMostIdleDoublings);
  time_.waitForKey(deadline);
  lastIdlePollEnd_ = time_.now();
  return {};
}

void Console::tellKeyWait() {
  if (!keyWaitTold_) {
    port_.keyWaitBegins(keyWait_, readFirst_);
    keyWaitTold_ = true;
  }
}

void Console::ringBell() {
  port_.ringBell();
}

void Console::readFirst(std::span<const ScreenArea> areas) {
  readFirst_.assign(areas.begin(), areas.end());
}

KeyWaitScope::KeyWaitScope(Console& console, KeyWait wait)
    : console_(console), before_(std::exchange(console.keyWait_, std::move(wait))) {
  console_.keyWaitTold_ = false;
}

KeyWaitScope::~KeyWaitScope() {
  console_.keyWait_ = std::move(before_);
  console_.keyWaitTold_ = false;
}

}  // namespace zandorix
