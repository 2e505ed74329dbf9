// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// The patterns of the pay table, in the order they are tested: the first
// that holds decides the play.
enum class ReelPattern { threeAlike, firstAndThird, firstAndSecond, secondAndThird, noPair };

ReelPattern reelPattern(float reel1, float reel2, float reel3);
// What a pattern pays: the bet times this, on top of the bet; 0 loses the bet.
int winningsMultiple(ReelPattern pattern);

// The WINNER boxes and their sweep, when the reels form a winning pattern.
void showWinner(Game& game);
// Pays the play, shows the bankroll panel, waits for a key, books the play
// and ends the game on breaking the bank or going bust.
void showPlayResults(Game& game);

}  // namespace zandorix
