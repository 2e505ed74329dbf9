// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/line_editor.hpp"

#include <algorithm>

namespace zandorix {
namespace {

constexpr std::uint8_t kCtrlB = 2;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlE = 5;
constexpr std::uint8_t kCtrlF = 6;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kCtrlJ = 10;
constexpr std::uint8_t kCtrlK = 11;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kCtrlN = 14;
constexpr std::uint8_t kCtrlR = 18;
constexpr std::uint8_t kCtrlU = 21;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kCtrlBackslash = 28;
constexpr std::uint8_t kCtrlRightBracket = 29;
constexpr std::size_t kTabStop = 8;

// The control codes that are typed into the line like any character.
bool isTypedControlCode(std::uint8_t code) {
  return code == 1 || code == 4 || (code >= 15 && code <= 17) || code == 19 || (code >= 22 && code <= 26);
}

// F1 to F10 plain, with Shift, Ctrl and Alt; F11 and F12 in all four forms.
bool isFunctionKey(std::uint8_t scan) {
  return (scan >= scan::kF1 && scan <= scan::kF10) || (scan >= 84 && scan <= 113) ||
         (scan >= scan::kF11 && scan <= 140);
}

bool isWordCharacter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
         (character >= '0' && character <= '9');
}

EditResult edited(std::size_t from, std::size_t to) {
  return {EditOutcome::edited, from, to};
}
EditResult outcome(EditOutcome what) {
  return {what, 0, 0};
}

}  // namespace

EditResult LineEditor::apply(Keystroke key) {
  return key.isExtended() ? applyExtendedKey(key.scan) : applyCharacterKey(key.code);
}

EditResult LineEditor::applyCharacterKey(std::uint8_t code) {
  if (code >= 32 || isTypedControlCode(code)) {
    return putCharacters(1, static_cast<char>(code));
  }
  switch (code) {
    case kEnter:
      cursor_ = line_.size();
      insertMode_ = false;
      return outcome(EditOutcome::ended);
    case kCtrlC:
      return outcome(EditOutcome::broken);
    case kBackspace:
      if (line_.empty()) {
        return outcome(EditOutcome::ignored);
      }
      // At the start of the line there is nothing to the left: the
      // character under the cursor goes instead.
      return eraseFrom(cursor_ == 0 ? 0 : cursor_ - 1, 1);
    case kTab:
      return putCharacters(kTabStop - cursor_ % kTabStop, ' ');
    case kCtrlJ:
      return outcome(EditOutcome::ignored);
    case kCtrlRightBracket:
      return moveTo(cursor_ == 0 ? 0 : cursor_ - 1);
    case kCtrlBackslash:
      if (cursor_ == line_.size()) {
        const EditResult blank = putCharacters(1, ' ');
        if (blank.outcome == EditOutcome::edited) {
          insertMode_ = false;
        }
        return blank;
      }
      return moveTo(cursor_ + 1);
    case kCtrlK:
      return moveTo(0);
    case kCtrlN:
      return moveTo(line_.size());
    case kCtrlB:
      return moveTo(startOfWordBefore());
    case kCtrlF:
      return moveTo(startOfNextWord());
    case kCtrlE: {
      insertMode_ = false;
      return eraseFrom(cursor_, line_.size() - cursor_);
    }
    case kEscape:
    case kCtrlU:
      insertMode_ = false;
      return eraseFrom(0, line_.size());
    case kCtrlR:
      insertMode_ = !insertMode_;
      return edited(0, 0);
    default:
      // Ctrl+G, Ctrl+L, Ctrl+T and the other control codes.
      return outcome(EditOutcome::refused);
  }
}

EditResult LineEditor::applyExtendedKey(std::uint8_t scan) {
  // The extended keys that have a control-code twin behave as that code.
  switch (scan) {
    case scan::kLeft:
      return applyCharacterKey(kCtrlRightBracket);
    case scan::kRight:
      return applyCharacterKey(kCtrlBackslash);
    case scan::kHome:
      return applyCharacterKey(kCtrlK);
    case scan::kEnd:
      return applyCharacterKey(kCtrlN);
    case scan::kCtrlLeft:
      return applyCharacterKey(kCtrlB);
    case scan::kCtrlRight:
      return applyCharacterKey(kCtrlF);
    case scan::kCtrlEnd:
      return applyCharacterKey(kCtrlE);
    case scan::kInsert:
      return applyCharacterKey(kCtrlR);
    case scan::kDelete:
      if (cursor_ == line_.size()) {
        return outcome(EditOutcome::ignored);
      }
      return eraseFrom(cursor_, 1);
    default:
      return outcome(isFunctionKey(scan) ? EditOutcome::ignored : EditOutcome::refused);
  }
}

EditResult LineEditor::putCharacters(std::size_t count, char character) {
  const std::size_t newLength = insertMode_ ? line_.size() + count : std::max(line_.size(), cursor_ + count);
  if (newLength > kMaxLength) {
    return outcome(EditOutcome::refused);
  }
  const std::size_t from = cursor_;
  if (insertMode_) {
    line_.insert(cursor_, count, character);
  } else {
    line_.replace(cursor_, std::min(count, line_.size() - cursor_), count, character);
  }
  cursor_ += count;
  // In insert mode the rest of the line moved right and must be redrawn.
  return edited(from, insertMode_ ? line_.size() : cursor_);
}

EditResult LineEditor::eraseFrom(std::size_t position, std::size_t count) {
  const std::size_t oldLength = line_.size();
  line_.erase(position, count);
  cursor_ = position;
  return edited(position, oldLength);
}

EditResult LineEditor::moveTo(std::size_t position) {
  cursor_ = position;
  insertMode_ = false;
  return edited(0, 0);
}

std::size_t LineEditor::startOfWordBefore() const {
  std::size_t position = cursor_;
  while (position > 0 && !isWordCharacter(line_[position - 1])) {
    --position;
  }
  while (position > 0 && isWordCharacter(line_[position - 1])) {
    --position;
  }
  return position;
}

std::size_t LineEditor::startOfNextWord() const {
  std::size_t position = cursor_;
  while (position < line_.size() && isWordCharacter(line_[position])) {
    ++position;
  }
  while (position < line_.size() && !isWordCharacter(line_[position])) {
    ++position;
  }
  return position;
}

}  // namespace zandorix
