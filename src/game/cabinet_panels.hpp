// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <string_view>

#include "game/game.hpp"

namespace zandorix {

// One line of the message panel: its colour on the grey, and its 31 cells.
struct PanelLine {
  int foreground;
  std::string_view text;
};
using PanelText = std::array<PanelLine, 3>;

// Writes three lines over the message panel (rows 20 to 22 from column 25),
// covering whatever the dialog before left there.
void showMessagePanel(Game& game, const PanelText& lines);

// The blinking "HIT ANY" / "* KEY *" right of the cabinet, shown while a
// dialog waits for any key, and its removal.
void showKeyPrompt(Game& game);
void clearKeyPrompt(Game& game);

}  // namespace zandorix
