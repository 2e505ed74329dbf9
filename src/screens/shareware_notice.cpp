// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

constexpr std::string_view kBlankLine = "                                                                ";

struct NoticeLine {
  int row;
  std::string_view text;
};
// Every line spans columns 9 to 72, in light grey on the red panel.
constexpr NoticeLine kNotice[] = {
    {8, kBlankLine},
    {9, "  P L E A S E   G I V E   A L L   O F   Y O U R   F R I E N D S "},
    {10, kBlankLine},
    {11, "               A   C O P Y   O F   Z A N D O R I X              "},
    {12, kBlankLine},
    {13, kBlankLine},
    {14, kBlankLine},
    {15, kBlankLine},
    {16, "                        T H A N K   Y O U                       "},
    {17, kBlankLine},
    {18, "        F O R   Y O U R   A N T I C I P A T E D   H E L P       "},
};

}  // namespace

void showSharewareNotice(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  // No colours are set first: the border keeps those the title left.
  console.clear();
  drawRedPage(console);

  console.setColours(colour::kBlack, colour::kRed);
  printLineAt(console, 6, 9, "              O B R E L Y N T    S H A R E W A R E              ");
  console.setColours(colour::kLightGrey, colour::kRed);
  for (const NoticeLine& line : kNotice) {
    printLineAt(console, line.row, 9, line.text);
  }
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 22, 34, " (HIT ANY KEY)");
}

}  // namespace zandorix
