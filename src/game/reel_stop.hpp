// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// The seven symbols a reel can stop on. No symbol is worth more than another:
// the payout only asks which reels show the same one.
enum class SymbolCode { apple = 1, limes, coconut, grape, plums, lemon, bar };

// Decides reel 1, 2 or 3 from a fresh clock-seeded draw, draws its face and
// clicks.
void stopReel(Game& game, int reel);

// The symbol's face in the window of reel 1, 2 or 3.
void drawSymbolFace(Game& game, int reel, SymbolCode symbol);

}  // namespace zandorix
