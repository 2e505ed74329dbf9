// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <gtest/gtest.h>

#include "console/screen.hpp"
#include "support/screen_expect.hpp"

namespace zandorix::testing {

// A box framed by a double line, as the full-screen pages draw it.
struct FramedBox {
  int top;
  int left;
  int insideWidth;
  int bottom;
  Colours colours;
};

// Double corners and sides, the run of 205 along top and bottom, blank
// cells (code 0) inside.
inline void expectDoubleFrame(const Screen& screen, const FramedBox& box) {
  const std::string rule = run(box.insideWidth, 205);
  EXPECT_TRUE(cellsAre(screen, box.top, box.left, code(201) + rule + code(187), box.colours));
  for (int row = box.top + 1; row < box.bottom; ++row) {
    EXPECT_TRUE(cellsAre(screen, row, box.left, code(186), box.colours)) << "row " << row;
    EXPECT_TRUE(cellsAre(screen, row, box.left + box.insideWidth + 1, code(186), box.colours)) << "row " << row;
  }
  EXPECT_TRUE(cellsAre(screen, box.bottom, box.left, code(200) + rule + code(188), box.colours));
}

// The dark grey shade on black one column right of a box, from its second
// row down, and along the row under it from its second column on.
inline void expectShadow(const Screen& screen, const FramedBox& box) {
  const int right = box.left + box.insideWidth + 2;
  for (int row = box.top + 1; row <= box.bottom; ++row) {
    EXPECT_TRUE(cellsAre(screen, row, right, code(176), {8, 0})) << "row " << row;
  }
  EXPECT_TRUE(cellsAre(screen, box.bottom + 1, box.left + 1, run(box.insideWidth + 2, 176), {8, 0}));
}

// Row 1, rows 24 and 25, columns 1 and 80: the cells the page leaves as its
// first clear made them.
inline void expectBorder(const Screen& screen, Colours colours) {
  for (const int row : {1, 24, 25}) {
    EXPECT_TRUE(cellsAre(screen, row, 1, run(80, ' '), colours)) << "row " << row;
  }
  for (int row = 2; row <= 23; ++row) {
    EXPECT_TRUE(cellsAre(screen, row, 1, " ", colours)) << "row " << row;
    EXPECT_TRUE(cellsAre(screen, row, 80, " ", colours)) << "row " << row;
  }
}

}  // namespace zandorix::testing
