// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_wait.hpp"
#include "console/platform.hpp"
#include "console/screen.hpp"

namespace zandorix {

// The game's text screen and keyboard: colours in force, the cursor,
// printing with wrap and scroll, the keys typed, the line entry and the
// conversions between numbers and texts. Texts are strings of 8-bit code page
// 437 codes. Every print costs the game its drawing time. Positions, colours
// and codes out of range are refused as the screen refuses them: an assert
// stops a debug build; in a release build the call changes nothing, and a
// text builder gives the empty text.
class Console {
 public:
  Console(TimeSource& time, ConsolePort& port);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- screen (console.cpp) ---
  // The display is always in 80 x 25 colour text mode: nothing changes.
  void selectTextMode();
  // Foreground 0-31 (16 and up blink), background 0-15 (only 0-7 show).
  void setColours(int foreground, int background);
  // Also forgets the areas to be read first: they belong to the screen cleared.
  void clear();
  void moveCursor(int row, int column);
  void print(std::string_view text);
  void printLine(std::string_view text);
  static std::string charText(int code);
  static std::string repeatChar(int count, int code);

  // --- keyboard (console.cpp) ---
  // The oldest waiting key ("" when none; code 0 and the scan code for an
  // extended key). Never waits for a key.
  // A poll that finds no key is part of a wait for one; the first such poll
  // of a wait tells the port what the wait answers (any key, unless a
  // KeyWaitScope says otherwise).
  std::string pollKey();
  void ringBell();
  // The areas of the screen in force that a reading of it gives first, in
  // this order, until the next clear: where the news of a screen that stays
  // up stands, rather than what it shows every time.
  void readFirst(std::span<const ScreenArea> areas);

  // --- line entry and number texts ---
  // The line typed at the cursor, ended by Enter. Ctrl+C ends the program
  // (throws ProgramEnd) after printing "*Break*".
  std::string readLine();                                         // line_entry.cpp
  static double numberValue(std::string_view text);               // number_value.cpp
  void printNumberLine(float value);                              // number_print.cpp
  void printFormattedLine(std::string_view format, float value);  // number_print.cpp
  // The texts those two print, without ending the line.
  static std::string plainNumberText(float value);                               // number_print.cpp
  static std::string formattedNumberText(std::string_view format, float value);  // number_print.cpp

  const Screen& screen() const { return screen_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

 private:
  // The line entry's echo draws into the screen directly (line_entry.cpp).
  friend class LineEcho;
  friend class KeyWaitScope;

  Cell cellInForce(std::uint8_t code) const;
  void putCharacter(std::uint8_t code);
  void endLine();
  void moveToNextRow();
  void spendDrawingTime();
  void tellKeyWait();

  TimeSource& time_;
  ConsolePort& port_;
  Screen screen_;
  int foreground_ = 7;
  int background_ = 0;
  // A character printed at column 80 leaves the cursor there, waiting: the
  // next character wraps, but ending the line moves down only one row.
  bool wrapPending_ = false;
  // Empty polls in a row; each lets twice as much time pass as the one before.
  int idlePolls_ = 0;
  GameTime lastIdlePollEnd_{};
  // What the waits answer now, and whether the port has heard of this wait.
  KeyWait keyWait_;
  bool keyWaitTold_ = false;
  std::vector<ScreenArea> readFirst_;
};

// What the key waits of a stretch of the game answer, from its construction
// to its end; then the waits answer what they did before.
class KeyWaitScope {
 public:
  KeyWaitScope(Console& console, KeyWait wait);
  KeyWaitScope(const KeyWaitScope&) = delete;
  KeyWaitScope& operator=(const KeyWaitScope&) = delete;
  ~KeyWaitScope();

 private:
  Console& console_;
  KeyWait before_;
};

}  // namespace zandorix
