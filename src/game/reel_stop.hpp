// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// Decides reel 1, 2 or 3 from a fresh clock-seeded draw, draws its face and
// clicks.
void stopReel(Game& game, int reel);

}  // namespace zandorix
