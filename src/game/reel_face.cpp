// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/reel_face.hpp"

#include "console/joined_text.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_layout.hpp"

namespace zandorix {
namespace {

constexpr int kInsideWidth = 11;

}  // namespace

std::string faceTopRule(const BoxGlyphs& glyphs) {
  return joinedText({glyphs.thinTopLeft, Console::repeatChar(kInsideWidth, glyph::kThinLine), glyphs.thinTopRight});
}

std::string faceBottomRule(const BoxGlyphs& glyphs) {
  return joinedText(
      {glyphs.thinBottomLeft, Console::repeatChar(kInsideWidth, glyph::kThinLine), glyphs.thinBottomRight});
}

std::string faceSides(const BoxGlyphs& glyphs, std::string_view inside) {
  return joinedText({glyphs.thinVertical, inside, glyphs.thinVertical});
}

void drawBarLayout(Console& console, const BoxGlyphs& glyphs, int top, int column, TextColours faceColours,
                   const BarLabel& label) {
  const std::string open = faceSides(glyphs, std::string(kInsideWidth, ' '));
  const std::string shades = faceSides(glyphs, Console::repeatChar(kInsideWidth, glyph::kDarkShade));
  const std::string shadePair = Console::repeatChar(2, glyph::kDarkShade);

  console.setColours(faceColours.foreground, faceColours.background);
  printLineAt(console, top, column, faceTopRule(glyphs));
  printLineAt(console, top + 1, column, open);
  printLineAt(console, top + 2, column, shades);
  printLineAt(console, top + 3, column, faceSides(glyphs, joinedText({shadePair, "       ", shadePair})));
  console.setColours(label.colours.foreground, label.colours.background);
  printLineAt(console, kBarLabelRow, label.column, label.text);
  console.setColours(faceColours.foreground, faceColours.background);
  printLineAt(console, top + 4, column, shades);
  printLineAt(console, top + 5, column, open);
  printLineAt(console, top + 6, column, faceBottomRule(glyphs));
}

}  // namespace zandorix
