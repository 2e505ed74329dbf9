// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <string>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

// A quick rising sweep of very short tones, played back to back.
void playCheeringSweep(Machine& machine) {
  for (int pitch = 550; pitch <= 2000; pitch += 10) {
    machine.speaker.tone(pitch, 100.0F / static_cast<float>(pitch));
  }
}

}  // namespace

void showBreakTheBank(Machine& machine) {
  Console& console = machine.console;
  drawBoxedScreen(machine);
  console.setColours(colour::kLightCyan, colour::kBlack);
  printLineAt(console, 7, 17, "Y O U    J U S T    B R O K E    T H E    B A N K");
  console.setColours(colour::blinking(colour::kLightMagenta), colour::kBlack);
  printLineAt(console, 11, 26, "C O N G R A T U L A T I O N S");
  console.setColours(colour::kLightCyan, colour::kBlack);
  printLineAt(console, 15, 17, "JUST LOAD ZANDORIX AGAIN FOR MORE PLAYING ACTION");
  console.setColours(colour::kDarkGrey, colour::kBlack);
  printLineAt(console, 18, 23, "(HIT ANY KEY TO END THIS EXCITEMENT)");

  // The keyboard is looked at only between sweeps, so every sweep is heard
  // to its end.
  std::string key;
  do {
    playCheeringSweep(machine);
    key = console.pollKey();
  } while (key.empty());
}

}  // namespace zandorix
