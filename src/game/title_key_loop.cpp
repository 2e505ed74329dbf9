// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/run_game.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {

// Only upper-case S and I are taken, which is why the title asks for Caps
// Lock; any other key brings up blinking asterisks round that reminder.
void titleKeyLoop(Game& game) {
  while (true) {
    game.state.keyBuffer = game.console.pollKey();
    if (game.state.keyBuffer.empty()) {
      continue;
    }
    if (game.state.keyBuffer == "I") {
      return;
    }
    if (game.state.keyBuffer == "S") {
      game.state.startChoice = kSkipInstructions;
      return;
    }
    game.console.setColours(colour::blinking(colour::kRed), colour::kLightGrey);
    printLineAt(game.console, 21, 17, "       *                                   *");
    game.console.setColours(colour::kBlack, colour::kLightGrey);
    printLineAt(game.console, 21, 26, "(CAPS LOCK MUST BE TURNED ON NOW)");
    ringHigh(game.machine);
  }
}

}  // namespace zandorix
