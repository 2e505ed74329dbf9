// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <span>
#include <string>

#include "console/key_wait.hpp"
#include "console/screen.hpp"

namespace zandorix {

// The words on the screen as a screen reader should hear them, in UTF-8: the
// areas of `readFirst` in their order, then the rest of the screen, each row
// by row, a line of text a row. A cell is read once, in the first area that
// holds it. Drawing glyphs read as blanks, a run of blanks as one, and blanks
// at the ends of a row not at all; a row left empty gives no line. A heading
// spelt out with a blank between its letters ("S E T    T H E") reads as its
// words ("SET THE"): a run of single characters one blank apart, set off by
// two or more blanks, is one word.
std::string screenWords(const Screen& screen, std::span<const ScreenArea> readFirst = {});

}  // namespace zandorix
