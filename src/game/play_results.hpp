// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// The WINNER boxes and their sweep, when the reels form a winning pattern.
void showWinner(Game& game);
// Pays the play, shows the bankroll panel, waits for a key, books the play
// and ends the game on breaking the bank or going bust.
void showPlayResults(Game& game);

}  // namespace zandorix
