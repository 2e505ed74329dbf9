// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstddef>
#include <string>

#include "console/keystroke.hpp"

namespace zandorix {

// What the line entry does after one keystroke.
enum class EditOutcome {
  edited,   // taken: redraw `changedFrom` to `changedTo`, then place the cursor
  refused,  // ring the bell; nothing changed
  ended,    // Enter: the line is complete
  broken,   // Ctrl+C: end the program
  ignored,  // nothing to do
};

struct EditResult {
  EditOutcome outcome = EditOutcome::ignored;
  // Positions of the line whose cells must be drawn again, as a half-open
  // range. Positions at or past the line's new length were freed: blank them.
  std::size_t changedFrom = 0;
  std::size_t changedTo = 0;

  bool redraws() const { return changedFrom < changedTo; }
};

// The editing rules of the line entry, apart from the screen: the line (up
// to 255 characters), the cursor position within it and insert mode.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  EditResult apply(Keystroke key);

  const std::string& line() const { return line_; }
  // 0 is before the first character; line().size() is after the last.
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insertMode_; }

 private:
  EditResult putCharacters(std::size_t count, char character);
  EditResult eraseFrom(std::size_t position, std::size_t count);
  EditResult moveTo(std::size_t position);
  EditResult applyCharacterKey(std::uint8_t code);
  EditResult applyExtendedKey(std::uint8_t scan);
  std::size_t startOfWordBefore() const;
  std::size_t startOfNextWord() const;

  std::string line_;
  std::size_t cursor_ = 0;
  bool insertMode_ = false;
};

}  // namespace zandorix
