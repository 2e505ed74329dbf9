// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/cabinet.hpp"
#include "game/cabinet_layout.hpp"
#include "game/game.hpp"
#include "game/game_state.hpp"

namespace zandorix::testing {

// The cabinet as every play finds it: the reel windows placed where start-up
// places them, then the whole cabinet drawn round them.
inline void setUpCabinet(Game& game) {
  game.state.geometry.windowTop = kWindowTop;
  game.state.geometry.reelColumn = kReelColumns;
  drawCabinet(game);
}

}  // namespace zandorix::testing
