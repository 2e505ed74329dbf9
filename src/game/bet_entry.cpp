// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/bet_entry.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_layout.hpp"
#include "game/cabinet_panels.hpp"
#include "game/key_choice.hpp"
#include "game/run_game.hpp"
#include "screens/screens.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

constexpr float kSmallestBet = 10;
constexpr float kLargestBet = 500;
// On the panel's last line: the typed bet after "HIT ENTER KEY:", and the
// accepted one after its dollar sign.
constexpr int kEntryRow = kMessagePanelTop + 2;
constexpr int kEntryColumn = 44;
constexpr int kAcceptedBetColumn = 39;

enum class PlayOrQuit { play, quit };

constexpr PanelText kBetPanel = {{
    {colour::kBlack, "  IT IS TIME TO MAKE YOUR BET  "},
    {colour::kBlack, "  EVEN DOLLARS  $10  TO  $500  "},
    {colour::kBlack, "    HIT ENTER KEY:             "},
}};
constexpr PanelText kAcceptedBetPanel = {{
    {colour::kBlack, "      YOUR CURRENT BET IS      "},
    {colour::kBlack, "                               "},
    {colour::kRed, "             $                 "},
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
  const PanelText refusal = {{
      {colour::kBlack, "     THE BET THAT YOU MADE     "},
      {colour::kBlack, message},
      {colour::blinking(colour::kRed), "           TRY AGAIN           "},
  }};
  ringHigh(game.machine);
  showMessagePanel(game, refusal);
  showKeyPrompt(game);
  waitAnyKey(game);
  clearKeyPrompt(game);
}

void showAcceptedBet(Game& game) {
  Console& console = game.console;
  showMessagePanel(game, kAcceptedBetPanel);
  console.moveCursor(kEntryRow, kAcceptedBetColumn);
  console.printNumberLine(game.state.bet);
  printLineAt(console, kKeyPromptTop, kPlayLegendColumn, "P = PLAY");
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, kKeyPromptTop + 1, kPlayLegendColumn, "Q = QUIT");
}

}  // namespace

void clearWinner(Game& game) {
  game.console.setColours(colour::kBlack, colour::kBlack);
  for (const int column : kWinnerColumns) {
    for (int row = kWinnerTop; row <= kWinnerBottom; ++row) {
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
    game.console.moveCursor(kEntryRow, kEntryColumn);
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
  // Either case answers; every other key is ignored.
  const auto choice = waitForChoice<PlayOrQuit>(
      game.console, game.state.inputBuffer,
      {{"P", PlayOrQuit::play}, {"p", PlayOrQuit::play}, {"Q", PlayOrQuit::quit}, {"q", PlayOrQuit::quit}});
  if (choice == PlayOrQuit::quit) {
    goToFarewell(game);
  }
  // Playing takes the legend away; quitting leaves it.
  game.console.setColours(colour::kLightGrey, colour::kLightGrey);
  printLineAt(game.console, kKeyPromptTop, kPlayLegendColumn, "        ");
  printLineAt(game.console, kKeyPromptTop + 1, kPlayLegendColumn, "        ");
}

}  // namespace zandorix
