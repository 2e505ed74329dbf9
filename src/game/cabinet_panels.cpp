// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/cabinet_panels.hpp"

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/cabinet_layout.hpp"

namespace zandorix {

void showMessagePanel(Game& game, const PanelText& lines) {
  int row = kMessagePanelTop;
  for (const PanelLine& line : lines) {
    game.console.setColours(line.foreground, kMessagePanelBackground);
    printLineAt(game.console, row++, kMessagePanelColumn, line.text);
  }
}

void showKeyPrompt(Game& game) {
  game.console.setColours(colour::blinking(colour::kBlack), colour::kLightGrey);
  printLineAt(game.console, kKeyPromptTop, kKeyPromptColumn, "HIT ANY");
  printLineAt(game.console, kKeyPromptTop + 1, kKeyPromptColumn, "* KEY *");
}

void clearKeyPrompt(Game& game) {
  game.console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(game.console, kKeyPromptTop, kKeyPromptColumn, "       ");
  printLineAt(game.console, kKeyPromptTop + 1, kKeyPromptColumn, "       ");
}

}  // namespace zandorix
