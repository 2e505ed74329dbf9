// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/screen_words.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"

namespace zandorix {
namespace {

constexpr std::uint8_t kFirstDrawing = 176;
constexpr std::uint8_t kLastDrawing = 223;
constexpr std::uint8_t kSmallSquare = 254;
constexpr std::uint8_t kBlankShown = 255;

// Whether the stretch between two wider gaps is a word spelt out, one blank
// between its characters: "S E T", not "S = TO" or a lone "A".
bool isSpeltOut(std::string_view stretch) {
  if (stretch.size() < 3 || stretch.size() % 2 == 0) {
    return false;
  }
  for (std::size_t place = 0; place < stretch.size(); ++place) {
    if ((stretch[place] == ' ') != (place % 2 == 1)) {
      return false;
    }
  }
  return true;
}

// One row's cells (as codes, drawing already blank) as words: the stretches
// between gaps of two or more blanks, spelt-out ones joined up, one blank
// between stretches and between words.
std::string wordsOf(std::string_view codes) {
  std::string words;
  std::size_t place = 0;
  while (place < codes.size()) {
    if (codes[place] == ' ') {
      ++place;
      continue;
    }
    // The stretch ends at the next gap of two blanks, or at the row's end.
    std::size_t end = codes.find("  ", place);
    end = end == std::string_view::npos ? codes.size() : end;
    while (end > place && codes[end - 1] == ' ') {
      --end;
    }
    const std::string_view stretch = codes.substr(place, end - place);
    if (!words.empty()) {
      words += ' ';
    }
    const bool speltOut = isSpeltOut(stretch);
    for (std::size_t inside = 0; inside < stretch.size(); ++inside) {
      const char code = stretch[inside];
      if (code != ' ') {
        words += utf8(cp437ToUnicode(static_cast<std::uint8_t>(code)));
      } else if (!speltOut && stretch[inside - 1] != ' ') {
        words += ' ';
      }
    }
    place = end;
  }
  return words;
}

ScreenArea onScreen(const ScreenArea& area) {
  return {std::max(area.top, 1), std::max(area.left, 1), std::min(area.bottom, Screen::kRows),
          std::min(area.right, Screen::kColumns)};
}

// Whether a code page 437 code is drawing rather than words: the shades, the
// box-drawing lines and the blocks (176 to 223), the small square (254), and
// the codes that show as a blank (0 and 255). A reading gives them as blanks.
bool isDrawingGlyph(std::uint8_t code) {
  return code == 0 || (code >= kFirstDrawing && code <= kLastDrawing) || code == kSmallSquare || code == kBlankShown;
}

}  // namespace

std::string screenWords(const Screen& screen, std::span<const ScreenArea> readFirst) {
  std::vector<ScreenArea> areas;
  for (const ScreenArea& area : readFirst) {
    areas.push_back(onScreen(area));
  }
  areas.push_back({1, 1, Screen::kRows, Screen::kColumns});

  std::string reading;
  for (std::size_t index = 0; index < areas.size(); ++index) {
    const ScreenArea& area = areas[index];
    const auto readBefore = [&areas, index](int row, int column) {
      return std::any_of(areas.begin(), areas.begin() + static_cast<std::ptrdiff_t>(index),
                         [row, column](const ScreenArea& earlier) { return earlier.contains(row, column); });
    };
    for (int row = area.top; row <= area.bottom; ++row) {
      std::string codes;
      for (int column = area.left; column <= area.right; ++column) {
        const std::uint8_t code = screen.at(row, column).code;
        // A cell read already parts the words either side of it, as a blank.
        codes += readBefore(row, column) || isDrawingGlyph(code) ? ' ' : static_cast<char>(code);
      }
      const std::string words = wordsOf(codes);
      if (!words.empty()) {
        reading += reading.empty() ? "" : "\n";
        reading += words;
      }
    }
  }
  return reading;
}

}  // namespace zandorix
