// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/screens.hpp"

namespace zandorix {

void showBust(Machine& machine) {
  Console& console = machine.console;
  drawBoxedScreen(machine);
  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 6, 22, "S O R R Y    Z A N D O R I X     W O N");
  console.setColours(colour::kLightGrey, colour::kBlack);
  printLineAt(console, 9, 15, "YOU HAVE NO MONEY LEFT TO CONTINUE PLAYING ZANDORIX");
  console.setColours(colour::kWhite, colour::kBlack);
  printLineAt(console, 12, 30, "BETTER LUCK NEXT TIME");
  console.setColours(colour::kLightGrey, colour::kBlack);
  printLineAt(console, 15, 17, "JUST LOAD ZANDORIX AGAIN FOR MORE PLAYING ACTION");
  console.setColours(colour::kRed, colour::kBlack);
  printLineAt(console, 18, 30, "(HIT ANY KEY TO END)");

  // A two-tone siren; the keyboard is looked at once a pair, so a pair is
  // never cut in two.
  constexpr int kHighPitch = 390;
  constexpr int kLowPitch = 285;
  constexpr float kSirenTicks = 5;
  while (console.pollKey().empty()) {
    machine.speaker.tone(kHighPitch, kSirenTicks);
    machine.speaker.tone(kLowPitch, kSirenTicks);
  }
}

}  // namespace zandorix
