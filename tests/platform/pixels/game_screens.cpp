// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/game_screens.hpp"

#include "game/cabinet_setup.hpp"
#include "game/game.hpp"
#include "platform/headless/headless_host.hpp"
#include "screens/screens.hpp"

namespace zandorix::testing {

Screen titleScreen() {
  HeadlessHost headless;
  showTitle(headless.machine());
  return headless.screen();
}

Screen cabinetScreen() {
  HeadlessHost headless;
  Game game{headless.machine()};
  setUpCabinet(game);
  return headless.screen();
}

}  // namespace zandorix::testing
