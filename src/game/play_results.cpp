// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/play_results.hpp"

#include <array>
#include <string>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_layout.hpp"
#include "game/cabinet_panels.hpp"
#include "game/run_game.hpp"
#include "screens/screens.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

constexpr int kWinnerColour = colour::kRed;
constexpr int kWinnerWordColour = colour::blinking(colour::kLightGrey);
constexpr int kTripleSweeps = 3;

void drawWinnerBox(Game& game, int column) {
  Console& console = game.console;
  const std::string left = Console::charText(glyph::kRightHalf);
  const std::string right = Console::charText(glyph::kLeftHalf);
  // Rows 19 to 22: the top and bottom rows of half blocks, WINNER on the two between.
  const int top = kWinnerTop;
  console.setColours(kWinnerColour, colour::kBlack);
  printLineAt(console, top, column, left + Console::repeatChar(8, glyph::kUpperHalf) + right);
  printLineAt(console, top + 1, column, left + Console::repeatChar(8, glyph::kBlankCell) + right);
  printLineAt(console, top + 2, column, left + Console::repeatChar(8, glyph::kBlankCell) + right);
  printLineAt(console, top + 3, column, left + Console::repeatChar(8, glyph::kLowerHalf) + right);
  console.setColours(kWinnerWordColour, colour::kBlack);
  printLineAt(console, top + 1, column + 2, "WINNER");
  printLineAt(console, top + 2, column + 2, "WINNER");
}

// A rising sweep of short tones, each shorter than the one before, played
// back to back.
void playWinnerSweep(Game& game) {
  GameState& state = game.state;
  state.sweepEnd = state.sweepTop;
  for (state.sweepPitch = state.sweepBottom; state.sweepPitch <= state.sweepEnd; state.sweepPitch += 10) {
    game.speaker.tone(static_cast<int>(state.sweepPitch), state.sweepScale / state.sweepPitch);
  }
}

bool isWin(ReelPattern pattern) {
  return pattern != ReelPattern::noPair;
}

// Works out the bankroll after the play in the member of its kind of result.
void payPlay(GameState& state, ReelPattern pattern) {
  if (!isWin(pattern)) {
    state.losses = state.bet;
    state.bankrollIfLoss = state.bankroll - state.bet;
    state.newBankroll = state.bankrollIfLoss;
    return;
  }
  state.winnings = static_cast<float>(winningsMultiple(pattern)) * state.bet;
  const float after = state.bankroll + state.winnings;
  switch (pattern) {
    case ReelPattern::threeAlike:
      state.bankrollIfTriple = after;
      state.newBankroll = state.bankrollIfTriple;
      break;
    case ReelPattern::firstAndThird:
      state.bankrollIfOuter = after;
      state.newBankroll = state.bankrollIfOuter;
      break;
    default:
      state.bankrollIfPair = after;
      state.newBankroll = state.bankrollIfPair;
      break;
  }
}

void showBankrollPanel(Game& game, bool won) {
  Console& console = game.console;
  const GameState& state = game.state;
  console.setColours(colour::kBlack, kMessagePanelBackground);
  console.moveCursor(kMessagePanelTop, kMessagePanelColumn);
  console.printFormattedLine("  YOUR BANKROLL WAS:  $##,###", state.bankroll);
  console.moveCursor(kMessagePanelTop + 1, kMessagePanelColumn);
  if (won) {
    console.printFormattedLine("  YOUR WINNINGS ARE:  $##,###", state.winnings);
  } else {
    console.printFormattedLine("  YOUR LOSES WERE:    $##,###", state.losses);
  }
  console.setColours(colour::kRed, kMessagePanelBackground);
  console.moveCursor(kMessagePanelTop + 2, kMessagePanelColumn);
  console.printFormattedLine("  YOUR NEW BANKROLL:  $##,###", state.newBankroll);
}

void bookPlay(GameState& state, bool won) {
  if (won) {
    state.winnings = 0;
  } else {
    state.losses = 0;
  }
  state.bankroll = state.newBankroll;
  state.newBankroll = 0;
}

}  // namespace

ReelPattern reelPattern(float reel1, float reel2, float reel3) {
  if (reel1 == reel2 && reel1 == reel3) {
    return ReelPattern::threeAlike;
  }
  if (reel1 == reel3) {
    return ReelPattern::firstAndThird;
  }
  if (reel1 == reel2) {
    return ReelPattern::firstAndSecond;
  }
  if (reel2 == reel3) {
    return ReelPattern::secondAndThird;
  }
  return ReelPattern::noPair;
}

int winningsMultiple(ReelPattern pattern) {
  switch (pattern) {
    case ReelPattern::threeAlike:
      return 10;
    case ReelPattern::firstAndThird:
      return 5;
    case ReelPattern::firstAndSecond:
    case ReelPattern::secondAndThird:
      return 2;
    case ReelPattern::noPair:
      break;
  }
  return 0;
}

void showWinner(Game& game) {
  GameState& state = game.state;
  const ReelPattern pattern = reelPattern(state.reel1, state.reel2, state.reel3);
  if (!isWin(pattern)) {
    return;
  }
  for (const int column : kWinnerColumns) {
    drawWinnerBox(game, column);
  }
  state.sweepTop = 2000;
  state.sweepBottom = 550;
  state.sweepScale = 300;
  // Three alike is cheered three times, a pair once.
  state.sweepCount = 1;
  do {
    playWinnerSweep(game);
    ++state.sweepCount;
  } while (pattern == ReelPattern::threeAlike && state.sweepCount <= kTripleSweeps);
}

void showPlayResults(Game& game) {
  GameState& state = game.state;
  showWinner(game);
  const ReelPattern pattern = reelPattern(state.reel1, state.reel2, state.reel3);
  const bool won = isWin(pattern);
  payPlay(state, pattern);
  showBankrollPanel(game, won);
  showKeyPrompt(game);
  if (!won) {
    fogHorn(game.machine);
  }
  waitAnyKey(game);
  clearKeyPrompt(game);
  bookPlay(state, won);

  if (won) {
    for (const float limit : kBankLimits) {
      if (state.breakLimit == limit && state.bankroll >= limit) {
        showBreakTheBank(game.machine);
        goToFarewell(game);
      }
    }
  } else if (state.bankroll <= 0) {
    showBust(game.machine);
    goToFarewell(game);
  }
}

}  // namespace zandorix
