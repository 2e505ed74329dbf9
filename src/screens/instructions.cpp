// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

// Rows 8 to 18 from column 9, in light grey on the red panel.
constexpr int kFirstRuleRow = 8;
constexpr std::string_view kRules[] = {
    "On the next screen you will be asked to select the amount needed",
    "to Break The Bank.   When ever you begin a new game of Zandorix,",
    "you will always be credited with $5,000. You will be able to bet",
    "any amount that you choose providing it is between $10 and $500.",
    "If your bet is less than $10, or is more than $500,  you will be",
    "asked to try again.  You will never be allowed to make a bet for",
    "more than your Bankroll.  The game will automatically end if you",
    "lose all of your money.  If this happens, simply start again for",
    "more Zandorix action.  When your Bankroll reaches the limit that",
    "you selected, you will have Broken The Bank!!  You will be given",
    "an opportunity to quit playing Zandorix after you place each bet.",
};

}  // namespace

void showInstructions(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  // No colours are set first: the border keeps those the notice left.
  console.clear();
  drawRedPage(console);

  console.setColours(colour::kBlack, colour::kRed);
  printLineAt(console, 6, 20, "Z A N D O R I X     I N S T R U C T I O N S");
  console.setColours(colour::kLightGrey, colour::kRed);
  int row = kFirstRuleRow;
  for (const std::string_view rule : kRules) {
    printLineAt(console, row++, 9, rule);
  }
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 22, 34, " (HIT ANY KEY)");
}

}  // namespace zandorix
