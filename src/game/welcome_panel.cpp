// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/welcome_panel.hpp"

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_panels.hpp"
#include "game/key_choice.hpp"
#include "game/run_game.hpp"
#include "sounds/sound_effects.hpp"

namespace zandorix {
namespace {

enum class Answer { yes, no };

constexpr PanelText kBankrollMessage = {{
    {colour::kBlack, "     WHEN YOU START A GAME     "},
    {colour::kBlack, "   YOUR BANKROLL IS CREDITED   "},
    {colour::kRed, " *****    WITH  $5000    ***** "},
}};
constexpr PanelText kBetLimitsMessage = {{
    {colour::kBlack, "  PLEASE LIMIT YOUR BETS FROM  "},
    {colour::kRed, "         $10  TO  $500         "},
    {colour::kBlack, "  IN EVEN DOLLAR AMOUNTS ONLY  "},
}};
constexpr PanelText kReadyQuestion = {{
    {colour::kBlack, "     ARE YOU READY TO PLAY     "},
    {colour::kBlack, "         THE ZANDORIX?         "},
    {colour::kRed, "     Y = YES        N = NO     "},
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
  // Either case answers; every other key is ignored.
  const auto answer =
      waitForChoice<Answer>(game.console, game.state.limitKey,
                            {{"Y", Answer::yes}, {"y", Answer::yes}, {"N", Answer::no}, {"n", Answer::no}});
  if (answer == Answer::no) {
    goToFarewell(game);
  }
}

}  // namespace zandorix
