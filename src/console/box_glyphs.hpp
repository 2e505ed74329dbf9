// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string_view>

namespace zandorix {

// The seventeen box-drawing strings that every screen draws its frames with,
// one code page 437 character each. One constant set serves the main module
// and every screen module alike.
struct BoxGlyphs {
  std::string_view thinTopLeft = "\xDA";        // 218
  std::string_view thinTopRight = "\xBF";       // 191
  std::string_view thinBottomLeft = "\xC0";     // 192
  std::string_view thinBottomRight = "\xD9";    // 217
  std::string_view thinVertical = "\xB3";       // 179
  std::string_view thinHorizontal = "\xC4";     // 196
  std::string_view doubleTopLeft = "\xC9";      // 201
  std::string_view doubleTopRight = "\xBB";     // 187
  std::string_view doubleBottomLeft = "\xC8";   // 200
  std::string_view doubleBottomRight = "\xBC";  // 188
  std::string_view doubleVertical = "\xBA";     // 186
  std::string_view doubleHorizontal = "\xCD";   // 205
  std::string_view doubleTeeRight = "\xCC";     // 204
  std::string_view doubleTeeLeft = "\xB9";      // 185
  std::string_view doubleCross = "\xCE";        // 206
  std::string_view doubleTeeDown = "\xCB";      // 203
  std::string_view doubleTeeUp = "\xCA";        // 202
};

inline constexpr BoxGlyphs kBoxGlyphs{};

// The code page 437 codes the screens draw runs and shades with.
namespace glyph {
inline constexpr int kLightShade = 176;  // ░
inline constexpr int kDarkShade = 178;   // ▓
inline constexpr int kThinLine = 196;    // ─
inline constexpr int kDoubleLine = 205;  // ═
inline constexpr int kFullBlock = 219;   // █
inline constexpr int kLowerHalf = 220;   // ▄
inline constexpr int kLeftHalf = 221;    // ▌
inline constexpr int kRightHalf = 222;   // ▐
inline constexpr int kUpperHalf = 223;   // ▀
inline constexpr int kBlankCell = 0;     // shows as a blank
}  // namespace glyph

}  // namespace zandorix
