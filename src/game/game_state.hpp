// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <string>

namespace zandorix {

// Where the three reel windows stand: every reel face is 13 columns by 7 rows
// from (windowTop, reelColumn).
struct ReelGeometry {
  float windowTop = 0;
  std::array<float, 3> reelColumn{};  // reels 1 to 3
};

// The start choice after S on the title: the instructions are skipped.
inline constexpr float kSkipInstructions = 77;

// Every variable of the game's main module, for the whole run. Numbers are
// single precision and money is in dollars, as the game always kept them;
// everything starts at zero or empty.
struct GameState {
  ReelGeometry geometry;

  std::string keyBuffer;  // the last key read by a key wait
  float startChoice = 0;  // 77 after S on the title screen
  std::string limitKey;   // the limit key, then the yes-or-no answer
  float breakLimit = 0;   // one of kBankLimits, once chosen
  float bankroll = 0;

  float draw1 = 0, draw2 = 0, draw3 = 0;  // the values drawn for the reels
  float reel1 = 0, reel2 = 0, reel3 = 0;  // the symbols the reels stopped on

  float spinStepFirst = 0;  // cycles of the first spin
  std::string inputBuffer;  // the typed bet, then the play-or-quit key
  float spinStepLater = 0;  // cycles of the later spins
  float pauseCount = 0;     // counter of the empty counting pauses

  float bet = 0;
  float winnings = 0;
  float losses = 0;
  float bankrollIfPair = 0;
  float bankrollIfOuter = 0;
  float bankrollIfTriple = 0;
  float bankrollIfLoss = 0;
  float newBankroll = 0;

  // Working values of the WINNER sweep.
  float sweepCount = 0;
  float sweepTop = 0;
  float sweepBottom = 0;
  float sweepScale = 0;
  float sweepEnd = 0;
  float sweepPitch = 0;
};

}  // namespace zandorix
