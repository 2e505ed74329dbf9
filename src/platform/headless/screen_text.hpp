// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

#include "console/screen.hpp"

namespace zandorix {

// One row of the screen as its glyphs (UTF-8), so a failing test reads as a
// picture.
std::string rowPicture(const Screen& screen, int row);

// The attributes of one row, two characters a cell: the foreground as a hex
// digit, then the background as a digit 0-7, or as a letter a-h when the
// cell blinks.
std::string rowAttributes(const Screen& screen, int row);

}  // namespace zandorix
