// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "game/game.hpp"

namespace zandorix {

// The slot machine on a light grey screen, with the starting faces and the
// lever at rest.
void drawCabinet(Game& game);
void drawStartingFaces(Game& game);

}  // namespace zandorix
