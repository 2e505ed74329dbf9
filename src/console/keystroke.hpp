// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <string>

namespace zandorix {

// One key press as the PC keyboard reports it: a character key has a code
// from 1 to 255; an extended key (arrows, function keys...) has code 0 and
// only a scan code.
struct Keystroke {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  static constexpr Keystroke character(std::uint8_t code) { return {code, 0}; }
  static constexpr Keystroke extended(std::uint8_t scan) { return {0, scan}; }

  constexpr bool isExtended() const { return code == 0; }
  // The text that Console::pollKey gives for it: one character, or code 0
  // followed by the scan code.
  std::string text() const;

  friend constexpr bool operator==(Keystroke, Keystroke) = default;
};

// Scan codes of the extended keys the game and its line entry know.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

}  // namespace zandorix
