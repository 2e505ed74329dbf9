// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

#include "console/screen.hpp"

namespace zandorix {

// The codes of `count` cells from (row, column) on, as a text of the game's
// own 8-bit codes, to compare with what the game prints.
std::string codesAt(const Screen& screen, int row, int column, int count);

// The whole screen as 25 lines of glyphs (UTF-8), so a failing test reads as
// a picture.
std::string screenPicture(const Screen& screen);

// The attributes as 25 lines of two characters a cell: the foreground as a
// hex digit, then the background as a digit 0-7, or as a letter a-h when the
// cell blinks.
std::string attributePicture(const Screen& screen);

}  // namespace zandorix
