// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/key_choice.hpp"
#include "game/run_game.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

enum class TitleChoice { readInstructions, selectGame };

// Blinking asterisks round the reminder, and the high ring.
void remindOfCapsLock(Game& game) {
  game.console.setColours(colour::blinking(colour::kRed), colour::kLightGrey);
  printLineAt(game.console, 21, 17, "       *                                   *");
  game.console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(game.console, 21, 26, "(CAPS LOCK MUST BE TURNED ON NOW)");
  ringHigh(game.machine);
}

}  // namespace

// Only upper-case S and I are taken, which is why the title asks for Caps
// Lock; any other key brings up the reminder again.
void titleKeyLoop(Game& game) {
  const auto choice = waitForChoice<TitleChoice>(game.console, game.state.keyBuffer,
                                                 {{"I", TitleChoice::readInstructions}, {"S", TitleChoice::selectGame}},
                                                 [&game] { remindOfCapsLock(game); });
  if (choice == TitleChoice::selectGame) {
    game.state.startChoice = kSkipInstructions;
  }
}

}  // namespace zandorix
