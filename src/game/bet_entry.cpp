// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/bet_entry.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_panels.hpp"
#include "game/run_game.hpp"
#include "screens/screens.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

constexpr float kSmallestBet = 10;
constexpr float kLargestBet = 500;
constexpr int kPanelColumn = 25;

constexpr PanelText kBetPanel = {{
    {colour::kBlack, "  IT IS TIME TO MAKE YOUR BET  "},
    {colour::kBlack, "  EVEN DOLLARS  $10  TO  $500  "},
    {colour::kBlack, "    HIT ENTER KEY:             "},
}};

// Three rising tones call for the bet; the panel is drawn while the second
// one sounds.
void soundBetCall(Game& game) {
  game.speaker.tone(195, 2.5F);
  game.speaker.tone(285, 2.5F);
  game.speaker.tone(390, 2.5F);
}

// The message of the first check the bet fails, if any.
std::optional<std::string_view> refusalOf(float bet, float bankroll) {
  if (bet > bankroll) {
    return "  EXCEEDED ALL AVAILABLE CASH  ";
  }
  if (bet < kSmallestBet) {
    return "     WAS FOR LESS THAN $10     ";
  }
  if (bet > kLargestBet) {
    return "         EXCEEDED $500         ";
  }
  return std::nullopt;
}

void refuseBet(Game& game, std::string_view message) {
  Console& console = game.console;
  ringHigh(game.machine);
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 20, kPanelColumn, "     THE BET THAT YOU MADE     ");
  printLineAt(console, 21, kPanelColumn, message);
  console.setColours(colour::blinking(colour::kRed), colour::kLightGrey);
  printLineAt(console, 22, kPanelColumn, "           TRY AGAIN           ");
  showKeyPrompt(game);
  waitAnyKey(game);
  clearKeyPrompt(game);
}

void showAcceptedBet(Game& game) {
  Console& console = game.console;
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 20, kPanelColumn, "      YOUR CURRENT BET IS      ");
  printLineAt(console, 21, kPanelColumn, "                               ");
  console.setColours(colour::kRed, colour::kLightGrey);
  printLineAt(console, 22, kPanelColumn, "             $                 ");
  console.moveCursor(22, 39);
  console.printNumberLine(game.state.bet);
  printLineAt(console, 22, 71, "P = PLAY");
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, 23, 71, "Q = QUIT");
}

}  // namespace

void clearWinner(Game& game) {
  game.console.setColours(colour::kBlack, colour::kBlack);
  for (const int column : {13, 59}) {
    for (int row = 19; row <= 22; ++row) {
      printLineAt(game.console, row, column, "          ");
    }
  }
}

void enterBet(Game& game) {
  GameState& state = game.state;
  // With less than the smallest bet left no bet can pass, and the entry has
  // no way out: the money is as good as gone, so the game ends as a bust.
  if (state.bankroll < kSmallestBet) {
    showBust(game.machine);
    goToFarewell(game);
  }

  clearWinner(game);
  while (true) {
    soundBetCall(game);
    showMessagePanel(game, kBetPanel);
    game.console.moveCursor(22, 44);
    game.console.setColours(colour::kRed, colour::kLightGrey);
    state.inputBuffer = game.console.readLine();
    // Beyond single precision the value is infinity, refused as more than
    // the bankroll.
    state.bet = static_cast<float>(Console::numberValue(state.inputBuffer));
    const auto refusal = refusalOf(state.bet, state.bankroll);
    if (!refusal) {
      break;
    }
    refuseBet(game, *refusal);
  }
  showAcceptedBet(game);
  oneNote(game.machine);
}

void askPlayOrQuit(Game& game) {
  GameState& state = game.state;
  while (true) {
    state.inputBuffer = game.console.pollKey();
    if (state.inputBuffer == "P" || state.inputBuffer == "p") {
      game.console.setColours(colour::kLightGrey, colour::kLightGrey);
      printLineAt(game.console, 22, 71, "        ");
      printLineAt(game.console, 23, 71, "        ");
      return;
    }
    if (state.inputBuffer == "Q" || state.inputBuffer == "q") {
      goToFarewell(game);
    }
  }
}

}  // namespace zandorix
