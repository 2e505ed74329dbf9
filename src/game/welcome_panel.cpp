// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/welcome_panel.hpp"

#include <string_view>

#include "game/run_game.hpp"
#include "screens/print_at.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

struct PanelLine {
  int foreground;
  std::string_view text;
};
using PanelText = PanelLine[3];

// Three lines of the message panel, rows 20 to 22 from column 25, on grey.
constexpr PanelText kBankrollMessage = {
    {0, "     WHEN YOU START A GAME     "},
    {0, "   YOUR BANKROLL IS CREDITED   "},
    {4, " *****    WITH  $5000    ***** "},
};
constexpr PanelText kBetLimitsMessage = {
    {0, "  PLEASE LIMIT YOUR BETS FROM  "},
    {4, "         $10  TO  $500         "},
    {0, "  IN EVEN DOLLAR AMOUNTS ONLY  "},
};
constexpr PanelText kReadyQuestion = {
    {0, "     ARE YOU READY TO PLAY     "},
    {0, "         THE ZANDORIX?         "},
    {4, "     Y = YES        N = NO     "},
};

void showPanelText(Game& game, const PanelText& lines) {
  int row = 20;
  for (const PanelLine& line : lines) {
    game.console.setColours(line.foreground, 7);
    printLineAt(game.console, row++, 25, line.text);
  }
}

// Two tones a little apart in pitch; the second still sounds as the message
// after it is drawn.
void soundRisingCall(Game& game) {
  game.speaker.tone(285, 2.5F);
  game.machine.countingPause(game.state.pauseCount, 1000);
  game.speaker.tone(390, 2.5F);
}

// The cabinet's blinking key prompt, right of the cabinet, while a message
// waits for any key.
void showKeyPrompt(Game& game) {
  game.console.setColours(16, 7);
  printLineAt(game.console, 22, 72, "HIT ANY");
  printLineAt(game.console, 23, 72, "* KEY *");
}

void clearKeyPrompt(Game& game) {
  game.console.setColours(0, 7);
  printLineAt(game.console, 22, 72, "       ");
  printLineAt(game.console, 23, 72, "       ");
}

}  // namespace

void showWelcomePanel(Game& game) {
  soundRisingCall(game);
  showPanelText(game, kBankrollMessage);
  showKeyPrompt(game);
  waitAnyKey(game);

  soundRisingCall(game);
  showPanelText(game, kBetLimitsMessage);
  showKeyPrompt(game);
  waitAnyKey(game);
  clearKeyPrompt(game);

  showPanelText(game, kReadyQuestion);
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
