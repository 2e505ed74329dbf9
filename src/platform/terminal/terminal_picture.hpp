// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>
#include <utility>

#include "console/screen.hpp"
#include "platform/terminal/colour_choice.hpp"
#include "platform/terminal/frame_writer.hpp"
#include "platform/terminal/screen_layout.hpp"

namespace zandorix {

// How a terminal of its own colours and size shows the game's screen: what
// the live terminal and the cast draw alike.
struct PictureStyle {
  ColourDepth depth = ColourDepth::ansi8;
  // Without colours, the light panels are drawn in reverse.
  bool colours = false;
  // The bytes that give the cursor its shapes (DECSCUSR), blinking as the
  // VGA's does or steady, empty where the terminal cannot shape it.
  std::string blockCursorBytes;
  std::string underlineCursorBytes;
  std::string steadyBlockCursorBytes;
  std::string steadyUnderlineCursorBytes;
};

// The game's 80 x 25 screen as a terminal's picture, for the frame writer:
// code page 437 glyphs as Unicode, VGA colours at the terminal's depth,
// blink by the caller's phase, the cursor where the screen has it, the
// screen centred in a larger terminal; in one too small to show it, a
// notice that says so. The cursor mark's shape goes out apart from the
// picture, only when it changes.
class TerminalPicture {
 public:
  explicit TerminalPicture(PictureStyle style) : style_(std::move(style)) {}

  // The terminal's size in rows and columns.
  void resize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool fits() const { return placement_.fits; }

  // The picture of `screen`, its blinking cells shown only when
  // `blinkShown`; or the notice, where the terminal is too small.
  const Picture& draw(const Screen& screen, bool blinkShown);
  // The bytes that give the cursor the shape of `mark`, where the terminal
  // has another; empty where it has it, or the cursor is hidden.
  std::string cursorShapeChange(CursorMark mark);
  // Nothing is known of the cursor's shape in the terminal.
  void forgetCursorShape() { cursorShape_ = CursorMark::hidden; }
  // The cursor's shapes steady from now on, where the terminal has them.
  void showSteady() {
    steady_ = true;
    forgetCursorShape();
  }

 private:
  ShownCell shownCell(char32_t glyph, int foreground, int background) const;
  void drawScreen(const Screen& screen, bool blinkShown);
  void drawNotice();

  PictureStyle style_;
  int rows_ = 0;
  int columns_ = 0;
  ScreenPlacement placement_{};
  Picture picture_;
  // The shape last sent; hidden for none known.
  CursorMark cursorShape_ = CursorMark::hidden;
  bool steady_ = false;
};

}  // namespace zandorix
