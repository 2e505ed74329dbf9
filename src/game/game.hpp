// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/box_glyphs.hpp"
#include "console/machine.hpp"
#include "game/game_state.hpp"

namespace zandorix {

// One game: the machine it runs on and the main module's state. The main
// module's routines take it and work on its one GameState.
struct Game {
  explicit Game(Machine& host) : machine(host), console(host.console), speaker(host.speaker) {}

  Machine& machine;
  Console& console;
  Speaker& speaker;
  const BoxGlyphs& glyphs = kBoxGlyphs;
  GameState state;
};

}  // namespace zandorix
