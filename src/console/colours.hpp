// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

namespace zandorix {

// The sixteen text colours by the numbers Console::setColours takes. A
// background shows only 0 to 7: 8 to 15 there show as the colour 8 below.
namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// A foreground 16 higher blinks.
constexpr int blinking(int foreground) {
  return foreground + 16;
}
}  // namespace colour

// Foreground on background, as the screens set them.
struct TextColours {
  int foreground;
  int background;
};

}  // namespace zandorix
