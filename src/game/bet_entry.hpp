// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// Blanks both WINNER boxes.
void clearWinner(Game& game);
// Asks for a bet until one passes the checks; leaves it in `bet`.
void enterBet(Game& game);
// P plays the bet; Q ends the game.
void askPlayOrQuit(Game& game);

}  // namespace zandorix
