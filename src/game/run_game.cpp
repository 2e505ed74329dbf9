// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/run_game.hpp"

#include "console/colours.hpp"
#include "console/program_end.hpp"
#include "game/bet_entry.hpp"
#include "game/cabinet.hpp"
#include "game/cabinet_layout.hpp"
#include "game/lever.hpp"
#include "game/play_results.hpp"
#include "game/reel_spin.hpp"
#include "game/reel_stop.hpp"
#include "game/welcome_panel.hpp"
#include "screens/screens.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

constexpr float kStartingBankroll = 5000;

void startUp(Game& game) {
  game.console.selectTextMode();
  game.console.setColours(colour::kBlack, colour::kBlack);
  game.console.clear();
  game.state.geometry.windowTop = kWindowTop;
  game.state.geometry.reelColumn = kReelColumns;
  // The box glyphs are one constant set (kBoxGlyphs): nothing to build.
}

void playOnce(Game& game) {
  enterBet(game);
  askPlayOrQuit(game);
  playTheReels(game);
}

}  // namespace

void runGame(Machine& machine) {
  Game game(machine);
  startUp(game);

  showTitle(machine);
  titleKeyLoop(game);
  showSharewareNotice(machine);
  twoNotesSame(machine);
  waitAnyKey(game);
  if (game.state.startChoice != kSkipInstructions) {
    showInstructions(machine);
    twoNotesSame(machine);
    waitAnyKey(game);
  }
  showLimitSelection(machine);
  twoNotesSame(machine);
  limitKeyLoop(game);

  drawCabinet(game);
  game.state.bankroll = kStartingBankroll;
  showWelcomePanel(game);

  // Plays go on until one of the game's ends leaves through the farewell.
  while (true) {
    playOnce(game);
  }
}

void playTheReels(Game& game) {
  pullLever(game.machine);
  spinReels1to3(game);
  stopReel(game, 1);
  spinReels2to3(game);
  stopReel(game, 2);
  spinReel3(game);
  stopReel(game, 3);
  showPlayResults(game);
}

void waitAnyKey(Game& game) {
  do {
    game.state.keyBuffer = game.console.pollKey();
  } while (game.state.keyBuffer.empty());
}

void goToFarewell(Game& game) {
  showFarewell(game.machine);
  throw ProgramEnd{kExitAfterFarewell, {}};
}

}  // namespace zandorix
