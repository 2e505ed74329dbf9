// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/screens.hpp"

namespace zandorix {

void showLimitSelection(Machine& machine) {
  Console& console = machine.console;
  drawBoxedScreen(machine);

  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 6, 28, "S E T    T H E    L I M I T");
  printLineAt(console, 8, 23, "T O    B R E A K    T H E    B A N K");
  console.setColours(colour::kRed, colour::kBlack);
  printLineAt(console, 11, 26, "PLEASE MAKE YOUR SELECTION NOW");
  console.setColours(colour::kLightGrey, colour::kBlack);
  printLineAt(console, 13, 21, "  =  $15,000  - IF YOU ARE SLIGHTLY LUCKY");
  printLineAt(console, 15, 21, "  =  $25,000  - IF YOU ARE GENERALLY LUCKY");
  printLineAt(console, 17, 21, "  =  $50,000  - IF YOU ARE EXTREEMLY LUCKY");
  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 13, 19, "A");
  printLineAt(console, 15, 19, "B");
  printLineAt(console, 17, 19, "C");
}

}  // namespace zandorix
