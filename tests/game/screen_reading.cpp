// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "screen_reading.hpp"

#include <cstdio>

namespace zandorix::testing {
namespace {

struct Landmark {
  WaitingAt wait;
  int row;
  int column;
  std::string_view codes;
};

// One text that only its own screen shows. The full-screen pages come first:
// they cover the cabinet, whose panel texts come after.
constexpr std::array<Landmark, 15> kLandmarks = {{
    {WaitingAt::farewell, 22, 28, "HIT ANY KEY TO RETURN TO DOS"},
    {WaitingAt::bust, 6, 22, "S O R R Y    Z A N D O R I X     W O N"},
    {WaitingAt::breakTheBank, 11, 26, "C O N G R A T U L A T I O N S"},
    {WaitingAt::title, 18, 31, "V E R S I O N    1 . O"},
    {WaitingAt::sharewareNotice, 6, 23, "O B R E L Y N T    S H A R E W A R E"},
    {WaitingAt::instructions, 6, 20, "Z A N D O R I X     I N S T R U C T I O N S"},
    {WaitingAt::limitSelection, 6, 28, "S E T    T H E    L I M I T"},
    {WaitingAt::welcomeStart, kPanelTop, kPanelColumn, "     WHEN YOU START A GAME     "},
    {WaitingAt::welcomeLimits, kPanelTop, kPanelColumn, "  PLEASE LIMIT YOUR BETS FROM  "},
    {WaitingAt::readyQuestion, kPanelTop, kPanelColumn, "     ARE YOU READY TO PLAY     "},
    {WaitingAt::betEntry, kPanelTop, kPanelColumn, kBetPanelTitle},
    {WaitingAt::betRefused, kPanelTop, kPanelColumn, "     THE BET THAT YOU MADE     "},
    {WaitingAt::playOrQuit, kPanelTop, kPanelColumn, kBetAcceptedTitle},
    {WaitingAt::playResults, kPanelTop, kPanelColumn, kBankrollWasLabel},
    // A bet line that ran off the bottom of the screen has moved it all up a row.
    {WaitingAt::betEntry, kPanelTop - 1, kPanelColumn, kBetPanelTitle},
}};

constexpr std::array<std::string_view, 15> kWaitNames = {"title",
                                                         "shareware notice",
                                                         "instructions",
                                                         "limit selection",
                                                         "first welcome message",
                                                         "second welcome message",
                                                         "ready question",
                                                         "bet entry",
                                                         "bet refused",
                                                         "play or quit",
                                                         "play results",
                                                         "bust screen",
                                                         "break-the-bank screen",
                                                         "farewell",
                                                         "an unknown screen"};

struct FruitFace {
  std::string_view text;
  int symbol;
};
constexpr std::array<FruitFace, 6> kFruitFaces = {{{" * APPLE * ", 1},
                                                   {" * LIMES * ", 2},
                                                   {"  COCONUT  ", 3},
                                                   {" * GRAPE * ", 4},
                                                   {" * PLUMS * ", 5},
                                                   {" * LEMON * ", 6}}};
constexpr std::array<int, 3> kReelColumns = {18, 34, 50};
constexpr int kFruitTextRow = 7;
constexpr int kBarLabelRow = 8;
constexpr int kBar = 7;

std::string moneyText(int dollars) {
  std::array<char, 16> field{};
  if (dollars >= 1000) {
    std::snprintf(field.data(), field.size(), "%2d,%03d", dollars / 1000, dollars % 1000);
  } else {
    std::snprintf(field.data(), field.size(), "%6d", dollars);
  }
  return field.data();
}

}  // namespace

std::string_view nameOf(WaitingAt wait) {
  return kWaitNames[static_cast<std::size_t>(wait)];
}

bool showsCodes(const Screen& screen, int row, int column, std::string_view codes) {
  if (column + static_cast<int>(codes.size()) - 1 > Screen::kColumns) {
    return false;
  }
  for (std::size_t offset = 0; offset < codes.size(); ++offset) {
    if (screen.at(row, column + static_cast<int>(offset)).code != static_cast<std::uint8_t>(codes[offset])) {
      return false;
    }
  }
  return true;
}

WaitingAt waitingAt(const Screen& screen) {
  for (const Landmark& landmark : kLandmarks) {
    if (showsCodes(screen, landmark.row, landmark.column, landmark.codes)) {
      return landmark.wait;
    }
  }
  return WaitingAt::unknown;
}

std::optional<int> moneyField(const Screen& screen, int row, int dollarColumn) {
  constexpr int kPlaces = 6;
  std::string field;
  int dollars = 0;
  for (int column = dollarColumn + 1; column <= dollarColumn + kPlaces; ++column) {
    const auto code = static_cast<char>(screen.at(row, column).code);
    field += code;
    if (code >= '0' && code <= '9') {
      dollars = dollars * 10 + (code - '0');
    }
  }
  // Read loosely, then written again by the rule: only a proper field matches.
  if (field != moneyText(dollars)) {
    return std::nullopt;
  }
  return dollars;
}

std::optional<int> symbolShown(const Screen& screen, int reel) {
  const int column = kReelColumns[static_cast<std::size_t>(reel - 1)];
  if (showsCodes(screen, kBarLabelRow, column + 4, "B A R") && screen.at(kBarLabelRow, column + 4).background == 0) {
    return kBar;
  }
  for (const FruitFace& face : kFruitFaces) {
    if (showsCodes(screen, kFruitTextRow, column + 1, face.text)) {
      return face.symbol;
    }
  }
  return std::nullopt;
}

int payoutMultiple(const std::array<int, 3>& symbols) {
  if (symbols[0] == symbols[1] && symbols[1] == symbols[2]) {
    return 10;
  }
  if (symbols[0] == symbols[2]) {
    return 5;
  }
  if (symbols[0] == symbols[1] || symbols[1] == symbols[2]) {
    return 2;
  }
  return 0;
}

std::string betTextShown(const Screen& screen) {
  constexpr int kBetRow = 22;
  std::string text;
  for (int column = 40; column <= Screen::kColumns && screen.at(kBetRow, column).code != ' '; ++column) {
    text += static_cast<char>(screen.at(kBetRow, column).code);
  }
  return text;
}

}  // namespace zandorix::testing
