// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_layout.hpp"
#include "game/key_choice.hpp"
#include "game/run_game.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

// The message on the red field below the panel, between blinking asterisks,
// and the high ring.
void answerWrongLimitKey(Game& game) {
  game.console.setColours(colour::blinking(colour::kWhite), colour::kRed);
  printLineAt(game.console, 22, 18, "*                                            *");
  game.console.setColours(colour::kWhite, colour::kRed);
  printLineAt(game.console, 22, 20, "YOUR SELECTION MUST EITHER BE:  A, B, OR C");
  ringHigh(game.machine);
}

}  // namespace

// A, B or C (upper case only) sets the bankroll that breaks the bank.
void limitKeyLoop(Game& game) {
  game.state.breakLimit = waitForChoice<float>(game.console, game.state.limitKey,
                                               {{"A", kBankLimits[0]}, {"B", kBankLimits[1]}, {"C", kBankLimits[2]}},
                                               [&game] { answerWrongLimitKey(game); });
}

}  // namespace zandorix
