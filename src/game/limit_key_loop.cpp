// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_layout.hpp"
#include "game/run_game.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {

// A, B or C (upper case only) sets the bankroll that breaks the bank; any
// other key is answered on the red field below the panel.
void limitKeyLoop(Game& game) {
  while (true) {
    game.state.limitKey = game.console.pollKey();
    if (game.state.limitKey.empty()) {
      continue;
    }
    if (game.state.limitKey == "A") {
      game.state.breakLimit = kBankLimits[0];
      return;
    }
    if (game.state.limitKey == "B") {
      game.state.breakLimit = kBankLimits[1];
      return;
    }
    if (game.state.limitKey == "C") {
      game.state.breakLimit = kBankLimits[2];
      return;
    }
    game.console.setColours(colour::blinking(colour::kWhite), colour::kRed);
    printLineAt(game.console, 22, 18, "*                                            *");
    game.console.setColours(colour::kWhite, colour::kRed);
    printLineAt(game.console, 22, 20, "YOUR SELECTION MUST EITHER BE:  A, B, OR C");
    ringHigh(game.machine);
  }
}

}  // namespace zandorix
