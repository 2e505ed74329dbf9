// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/cabinet_panels.hpp"

#include "console/colours.hpp"
#include "console/print_at.hpp"

namespace zandorix {
namespace {

constexpr int kPanelTop = 20;
constexpr int kPanelColumn = 25;
constexpr int kPanelBackground = colour::kLightGrey;
constexpr int kKeyPromptColumn = 72;

}  // namespace

void showMessagePanel(Game& game, const PanelText& lines) {
  int row = kPanelTop;
  for (const PanelLine& line : lines) {
    game.console.setColours(line.foreground, kPanelBackground);
    printLineAt(game.console, row++, kPanelColumn, line.text);
  }
}

void showKeyPrompt(Game& game) {
  game.console.setColours(colour::blinking(colour::kBlack), colour::kLightGrey);
  printLineAt(game.console, 22, kKeyPromptColumn, "HIT ANY");
  printLineAt(game.console, 23, kKeyPromptColumn, "* KEY *");
}

void clearKeyPrompt(Game& game) {
  game.console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(game.console, 22, kKeyPromptColumn, "       ");
  printLineAt(game.console, 23, kKeyPromptColumn, "       ");
}

}  // namespace zandorix
