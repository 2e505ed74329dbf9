// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/cabinet.hpp"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"

namespace zandorix {
namespace {

struct Place {
  int row;
  int column;
};

struct AmountCell {
  int row;
  std::string_view amount;
};

constexpr std::string_view kPayLines[] = {
    "   MATCH + MATCH + MATCH  WINS $1000  PER  $100 BET   ",
    "   MATCH + -ANY- + MATCH  WINS $ 500  PER  $100 BET   ",
    "   MATCH + MATCH + -ANY-  WINS $ 200  PER  $100 BET   ",
    "   -ANY- + MATCH + MATCH  WINS $ 200  PER  $100 BET   ",
};
constexpr int kPayTop = 14;
constexpr AmountCell kPayAmounts[] = {{14, "$1000"}, {15, "$ 500"}, {16, "$ 200"}, {17, "$ 200"}};
constexpr Place kMatchWords[] = {{14, 17}, {14, 25}, {14, 33}, {15, 17}, {15, 33},
                                 {16, 17}, {16, 25}, {17, 25}, {17, 33}};
constexpr Place kAnyWords[] = {{15, 25}, {16, 33}, {17, 17}};

std::string text(std::string_view glyph) {
  return std::string(glyph);
}

std::string doubleRule(int count) {
  return Console::repeatChar(count, glyph::kDoubleLine);
}

void drawFrame(Game& game) {
  Console& console = game.console;
  const BoxGlyphs& g = game.glyphs;
  const std::string reelRule = doubleRule(15);
  const std::string reelInside = Console::repeatChar(15, glyph::kBlankCell);

  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 2, 11, text(g.doubleTopLeft) + doubleRule(57) + text(g.doubleTopRight));
  printLineAt(console, 3, 11, text(g.doubleVertical) + std::string(57, ' ') + text(g.doubleVertical));
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 3, 16, "                 Z A N D O R I X                 ");
  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 4, 11,
              text(g.doubleVertical) + "    " + text(g.doubleTopLeft) + reelRule + text(g.doubleTeeDown) + reelRule +
                  text(g.doubleTeeDown) + reelRule + text(g.doubleTopRight) + "    " + text(g.doubleVertical));
  for (int row = 5; row <= 11; ++row) {
    printLineAt(console, row, 11,
                text(g.doubleVertical) + "    " + text(g.doubleVertical) + reelInside + text(g.doubleVertical) +
                    reelInside + text(g.doubleVertical) + reelInside + text(g.doubleVertical) + "    " +
                    text(g.doubleVertical));
  }
  printLineAt(console, 12, 11,
              text(g.doubleVertical) + "    " + text(g.doubleBottomLeft) + reelRule + text(g.doubleTeeUp) + reelRule +
                  text(g.doubleTeeUp) + reelRule + text(g.doubleBottomRight) + "    " + text(g.doubleVertical));
  printLineAt(console, 13, 11, text(g.doubleTeeRight) + doubleRule(57) + text(g.doubleTeeLeft));
  for (int row = 14; row <= 18; ++row) {
    printLineAt(console, row, 11, text(g.doubleVertical) + std::string(57, ' ') + text(g.doubleVertical));
  }
}

void drawPayTable(Game& game) {
  Console& console = game.console;
  console.setColours(colour::kLightCyan, colour::kBlack);
  int row = kPayTop;
  for (const std::string_view line : kPayLines) {
    printLineAt(console, row++, 14, line);
  }
  console.setColours(colour::kLightRed, colour::kBlack);
  for (row = kPayTop; row < kPayTop + 4; ++row) {
    printLineAt(console, row, 23, "+");
    printLineAt(console, row, 31, "+");
  }
  for (const AmountCell& cell : kPayAmounts) {
    printLineAt(console, cell.row, 45, cell.amount);
  }
  for (row = kPayTop; row < kPayTop + 4; ++row) {
    printLineAt(console, row, 57, "$100");
  }
  console.setColours(colour::kLightGreen, colour::kBlack);
  for (const Place& place : kMatchWords) {
    printLineAt(console, place.row, place.column, "MATCH");
  }
  console.setColours(colour::kYellow, colour::kBlack);
  for (const Place& place : kAnyWords) {
    printLineAt(console, place.row, place.column, "-ANY-");
  }
}

void drawMessagePanel(Game& game) {
  Console& console = game.console;
  const BoxGlyphs& g = game.glyphs;
  const std::string compartment = Console::repeatChar(12, glyph::kBlankCell);
  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 18, 11, text(g.doubleTeeRight) + doubleRule(57) + text(g.doubleTeeLeft));
  printLineAt(console, 19, 11,
              text(g.doubleVertical) + compartment + text(g.doubleTopLeft) + doubleRule(31) + text(g.doubleTopRight) +
                  compartment + text(g.doubleVertical));
  for (int row = 20; row <= 22; ++row) {
    printLineAt(console, row, 11,
                text(g.doubleVertical) + compartment + text(g.doubleVertical) +
                    Console::repeatChar(31, glyph::kBlankCell) + text(g.doubleVertical) + compartment +
                    text(g.doubleVertical));
  }
  printLineAt(console, 23, 11,
              text(g.doubleBottomLeft) + doubleRule(12) + text(g.doubleTeeUp) + doubleRule(31) + text(g.doubleTeeUp) +
                  doubleRule(12) + text(g.doubleBottomRight));
}

// The lever at rest: a black knob on a dark grey shaft, whose base joins the
// cabinet's right side.
void drawLeverAtRest(Game& game) {
  Console& console = game.console;
  const auto blocks = [](int count) { return Console::repeatChar(count, glyph::kFullBlock); };
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 7, 72, blocks(6));
  console.setColours(colour::kDarkGrey, colour::kLightGrey);
  for (int row = 8; row <= 17; ++row) {
    printLineAt(console, row, 74, blocks(2));
  }
  printLineAt(console, 18, 70, blocks(3));
  printLineAt(console, 18, 74, blocks(2));
  printLineAt(console, 19, 70, blocks(6));
  printLineAt(console, 20, 70, blocks(3));
}

}  // namespace

void drawCabinet(Game& game) {
  game.console.setColours(colour::kBlack, colour::kLightGrey);
  game.console.clear();
  drawFrame(game);
  drawPayTable(game);
  drawMessagePanel(game);
  drawStartingFaces(game);
  drawLeverAtRest(game);
}

void drawStartingFaces(Game& game) {
  Console& console = game.console;
  const BoxGlyphs& g = game.glyphs;
  const std::string rule = Console::repeatChar(11, glyph::kThinLine);
  const std::string shades = Console::repeatChar(11, glyph::kDarkShade);
  const std::string shadePair = Console::repeatChar(2, glyph::kDarkShade);
  // The blinking word stands at fixed places, over the blanks of each face's
  // middle row.
  constexpr int kLabelRow = 8;
  constexpr std::array<int, 3> kLabelColumns = {21, 37, 53};

  const int top = static_cast<int>(game.state.geometry.windowTop);
  for (std::size_t reel = 0; reel < 3; ++reel) {
    const int column = static_cast<int>(game.state.geometry.reelColumn[reel]);
    console.setColours(colour::kRed, colour::kLightGrey);
    printLineAt(console, top, column, text(g.thinTopLeft) + rule + text(g.thinTopRight));
    printLineAt(console, top + 1, column, text(g.thinVertical) + std::string(11, ' ') + text(g.thinVertical));
    printLineAt(console, top + 2, column, text(g.thinVertical) + shades + text(g.thinVertical));
    printLineAt(console, top + 3, column,
                text(g.thinVertical) + shadePair + std::string(7, ' ') + shadePair + text(g.thinVertical));
    console.setColours(colour::blinking(colour::kBlack), colour::kLightGrey);
    printLineAt(console, kLabelRow, kLabelColumns[reel], " B A R ");
    console.setColours(colour::kRed, colour::kLightGrey);
    printLineAt(console, top + 4, column, text(g.thinVertical) + shades + text(g.thinVertical));
    printLineAt(console, top + 5, column, text(g.thinVertical) + std::string(11, ' ') + text(g.thinVertical));
    printLineAt(console, top + 6, column, text(g.thinBottomLeft) + rule + text(g.thinBottomRight));
  }
}

}  // namespace zandorix
