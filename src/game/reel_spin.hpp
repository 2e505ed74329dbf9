// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// The rolling strip in the windows of the reels not yet stopped.
void spinReels1to3(Game& game);
void spinReels2to3(Game& game);
void spinReel3(Game& game);

}  // namespace zandorix
