// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// The two welcome messages and the ready-to-play question; N ends the game.
void showWelcomePanel(Game& game);

}  // namespace zandorix
