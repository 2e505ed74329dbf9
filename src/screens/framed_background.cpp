// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "screens/framed_background.hpp"

#include <string>

#include "console/box_glyphs.hpp"
#include "console/colours.hpp"
#include "console/joined_text.hpp"
#include "console/print_at.hpp"

namespace zandorix {
namespace {

constexpr DoubleFrame kField{2, 2, 76, 23};
constexpr DoubleFrame kRedPagePanel{4, 5, 70, 20};
constexpr TextColours kShadowColours{colour::kDarkGrey, colour::kBlack};

}  // namespace

void drawDoubleFrame(Console& console, const DoubleFrame& frame, TextColours colours) {
  const BoxGlyphs& glyphs = kBoxGlyphs;
  console.setColours(colours.foreground, colours.background);
  const std::string rule = Console::repeatChar(frame.insideWidth, glyph::kDoubleLine);
  const std::string inside = Console::repeatChar(frame.insideWidth, glyph::kBlankCell);
  printLineAt(console, frame.top, frame.left, joinedText({glyphs.doubleTopLeft, rule, glyphs.doubleTopRight}));
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    printLineAt(console, row, frame.left, joinedText({glyphs.doubleVertical, inside, glyphs.doubleVertical}));
  }
  printLineAt(console, frame.bottom, frame.left, joinedText({glyphs.doubleBottomLeft, rule, glyphs.doubleBottomRight}));
}

void drawFramedBackground(Console& console, TextColours field, const DoubleFrame& panel, TextColours panelColours) {
  drawDoubleFrame(console, kField, field);
  drawDoubleFrame(console, panel, panelColours);

  console.setColours(kShadowColours.foreground, kShadowColours.background);
  const int panelRight = panel.left + panel.insideWidth + 1;
  for (int row = panel.top + 1; row <= panel.bottom; ++row) {
    printLineAt(console, row, panelRight + 1, Console::charText(glyph::kLightShade));
  }
  printLineAt(console, panel.bottom + 1, panel.left + 1,
              Console::repeatChar(panel.insideWidth + 2, glyph::kLightShade));
}

void drawRedPage(Console& console) {
  drawFramedBackground(console, kGreyFieldColours, kRedPagePanel, kRedPanelColours);
}

}  // namespace zandorix
