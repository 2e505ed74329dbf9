// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <string>
#include <string_view>

#include "console/box_glyphs.hpp"
#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

constexpr TextColours kFieldColours{colour::kDarkGrey, colour::kLightGrey};
constexpr DoubleFrame kPanel{4, 5, 70, 20};
constexpr TextColours kPanelColours{colour::kWhite, colour::kRed};

// THE and END in blocks of 178, one row of each word a line; blanks stand for
// the panel's own blank cells.
struct BannerRow {
  int row;
  int column;
  std::string_view blocks;
};
constexpr BannerRow kTheRows[] = {
    {9, 12, "#######  #     #  #######"}, {10, 15, "#     #     #  #"}, {11, 15, "#     #     #  #"},
    {12, 15, "#     #######  ######"},    {13, 15, "#     #     #  #"}, {14, 15, "#     #     #  #"},
    {15, 15, "#     #     #  #######"},
};
constexpr int kEndColumn = 46;
constexpr std::string_view kEndRows[] = {
    "#######  #     #  #####",   "#        ##    #  #    #", "#        # #   #  #     #", "######   #  #  #  #     #",
    "#        #   # #  #     #", "#        #    ##  #    #", "#######  #     #  #####",
};

std::string blocksOf(std::string_view pattern) {
  std::string text(pattern);
  for (char& cell : text) {
    if (cell == '#') {
      cell = static_cast<char>(glyph::kDarkShade);
    }
  }
  return text;
}

}  // namespace

void showFarewell(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  // No colours are set first: the clear takes those the last screen left.
  console.clear();
  drawFramedBackground(console, kFieldColours, kPanel, kPanelColours);

  console.setColours(colour::kWhite, colour::kRed);
  for (std::size_t line = 0; line < std::size(kTheRows); ++line) {
    const BannerRow& the = kTheRows[line];
    printLineAt(console, the.row, the.column, blocksOf(the.blocks));
    printLineAt(console, the.row, kEndColumn, blocksOf(kEndRows[line]));
  }

  console.setColours(colour::kBlack, colour::kRed);
  printLineAt(console, 18, 30, "ZANDORIX  -  VERSION 1.0");
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 22, 27, "(                            )");
  console.setColours(colour::kRed, colour::kLightGrey);
  printLineAt(console, 22, 28, "HIT ANY KEY TO RETURN TO DOS");

  std::string key;
  do {
    key = console.pollKey();
  } while (key.empty());
  console.clear();
}

}  // namespace zandorix
