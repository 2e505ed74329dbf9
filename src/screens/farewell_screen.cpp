// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/banner_text.hpp"
#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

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

}  // namespace

void showFarewell(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  // No colours are set first: the clear takes those the last screen left.
  console.clear();
  drawRedPage(console);

  console.setColours(colour::kWhite, colour::kRed);
  for (std::size_t line = 0; line < std::size(kTheRows); ++line) {
    const BannerRow& the = kTheRows[line];
    printLineAt(console, the.row, the.column, bannerText(the.blocks));
    printLineAt(console, the.row, kEndColumn, bannerText(kEndRows[line]));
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
