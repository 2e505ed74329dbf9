// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/banner_text.hpp"
#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

constexpr DoubleFrame kPanel{5, 10, 60, 19};

// ZANDORIX in letters 5 cells wide and 7 high, one-cell strokes; every row
// of the banner is printed as one line, the letters 2 blanks apart.
constexpr int kBannerTop = 9;
constexpr int kBannerColumn = 14;
constexpr int kLetterRows = 7;
using BlockLetter = std::array<std::string_view, kLetterRows>;
constexpr std::array<BlockLetter, 8> kZandorix = {{
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#   #", "##  #", "##  #", "# # #", "#  ##", "#  ##", "#   #"},  // N
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"},  // I
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
}};

std::string bannerRow(std::size_t row) {
  std::string pattern;
  for (const BlockLetter& letter : kZandorix) {
    if (!pattern.empty()) {
      pattern += "  ";
    }
    pattern += letter[row];
  }
  return bannerText(pattern);
}

}  // namespace

void showTitle(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  console.setColours(colour::kBlack, colour::kBlack);
  console.clear();
  drawFramedBackground(console, kGreyFieldColours, kPanel, kRedPanelColours);

  console.setColours(colour::kWhite, colour::kRed);
  for (std::size_t row = 0; row < kLetterRows; ++row) {
    printLineAt(console, kBannerTop + static_cast<int>(row), kBannerColumn, bannerRow(row));
  }
  console.setColours(colour::kBlack, colour::kRed);
  printLineAt(console, 18, 31, "V E R S I O N    1 . O");
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 21, 17, "         (CAPS LOCK MUST BE TURNED ON NOW)");
  printLineAt(console, 22, 17, "S   TO SELECT A GAME      I   TO READ INSTRUCTIONS");
  console.setColours(colour::kRed, colour::kLightGrey);
  printLineAt(console, 22, 19, "=");
  printLineAt(console, 22, 45, "=");
}

}  // namespace zandorix
