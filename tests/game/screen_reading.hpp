// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace zandorix::testing {

// The screen a key wait belongs to, told by the texts each one shows.
enum class WaitingAt {
  title,
  sharewareNotice,
  instructions,
  limitSelection,
  welcomeStart,   // "WHEN YOU START A GAME"
  welcomeLimits,  // "PLEASE LIMIT YOUR BETS FROM"
  readyQuestion,
  betEntry,
  betRefused,
  playOrQuit,
  playResults,
  bust,
  breakTheBank,
  farewell,
  unknown,
};

std::string_view nameOf(WaitingAt wait);
WaitingAt waitingAt(const Screen& screen);

// True when the cells from (row, column) on hold `codes`, whatever their colours.
bool showsCodes(const Screen& screen, int row, int column, std::string_view codes);

// Row 20 of the message panel, where every dialog of the cabinet puts its first line.
inline constexpr int kPanelTop = 20;
inline constexpr int kPanelColumn = 25;
inline constexpr std::string_view kBetPanelTitle = "  IT IS TIME TO MAKE YOUR BET  ";
inline constexpr std::string_view kBetAcceptedTitle = "      YOUR CURRENT BET IS      ";
inline constexpr std::string_view kBankrollWasLabel = "  YOUR BANKROLL WAS:  $";
inline constexpr std::string_view kWinningsLabel = "  YOUR WINNINGS ARE:  $";
inline constexpr std::string_view kLossesLabel = "  YOUR LOSES WERE:    $";
inline constexpr std::string_view kNewBankrollLabel = "  YOUR NEW BANKROLL:  $";

// The whole dollars of a "$##,###" field: six places right after the dollar
// sign, right-aligned, with a comma before the last three digits. Nothing
// when the six cells are anything else.
std::optional<int> moneyField(const Screen& screen, int row, int dollarColumn);

// The symbol (1 APPLE to 7 BAR) whose stop face reel 1, 2 or 3 shows.
std::optional<int> symbolShown(const Screen& screen, int reel);
// What the pay table pays for three symbols, as a multiple of the bet.
int payoutMultiple(const std::array<int, 3>& symbols);

// The bet of the accepted-bet panel as printed (row 22 from column 40).
std::string betTextShown(const Screen& screen);

}  // namespace zandorix::testing
