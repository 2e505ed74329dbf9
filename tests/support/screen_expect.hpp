// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace zandorix::testing {

// Colours of a run of cells as the game's screen tables give them:
// foreground 0-31 (16 and up blink) on background 0-15.
struct Colours {
  int foreground;
  int background;
};

// Every cell from (row, column) on holds the next code of `codes` in
// `colours`. Reports each cell that differs.
::testing::AssertionResult cellsAre(const Screen& screen, int row, int column, std::string_view codes, Colours colours);
// The codes only, whatever their colours.
::testing::AssertionResult codesAre(const Screen& screen, int row, int column, std::string_view codes);
// `count` cells from (row, column) on show `colours` (for runs of blanks).
::testing::AssertionResult coloursAre(const Screen& screen, int row, int column, int count, Colours colours);

// A run of `count` copies of one code, to build expected rows from the
// screen tables ("76 x 205").
std::string run(int count, int code);
std::string code(int code);

}  // namespace zandorix::testing
