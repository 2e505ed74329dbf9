// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/welcome_panel.hpp"

#include "console/print_at.hpp"
#include "game/cabinet_panels.hpp"
#include "game/run_game.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

constexpr PanelText kBankrollMessage = {{
    {0, "     WHEN YOU START A GAME     "},
    {0, "   YOUR BANKROLL IS CREDITED   "},
    {4, " *****    WITH  $5000    ***** "},
}};
constexpr PanelText kBetLimitsMessage = {{
    {0, "  PLEASE LIMIT YOUR BETS FROM  "},
    {4, "         $10  TO  $500         "},
    {0, "  IN EVEN DOLLAR AMOUNTS ONLY  "},
}};
constexpr PanelText kReadyQuestion = {{
    {0, "     ARE YOU READY TO PLAY     "},
    {0, "         THE ZANDORIX?         "},
    {4, "     Y = YES        N = NO     "},
}};

// Two tones a little apart in pitch; the second still sounds as the message
// after it is drawn.
void soundRisingCall(Game& game) {
  game.speaker.tone(285, 2.5F);
  game.machine.countingPause(game.state.pauseCount, 1000);
  game.speaker.tone(390, 2.5F);
}

}  // namespace

void showWelcomePanel(Game& game) {
  soundRisingCall(game);
  // The two messages wait for any key with nothing on screen asking for it.
  showMessagePanel(game, kBankrollMessage);
  waitAnyKey(game);

  soundRisingCall(game);
  showMessagePanel(game, kBetLimitsMessage);
  waitAnyKey(game);
  // The key prompt's cells, blank already, are cleared for the question.
  clearKeyPrompt(game);

  showMessagePanel(game, kReadyQuestion);
  ringLow(game.machine);
  while (true) {
    game.state.limitKey = game.console.pollKey();
    if (game.state.limitKey == "Y" || game.state.limitKey == "y") {
      return;
    }
    if (game.state.limitKey == "N" || game.state.limitKey == "n") {
      goToFarewell(game);
    }
  }
}

}  // namespace zandorix
