// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/screen_layout.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace zandorix {
namespace {

struct PlacementCase {
  int rows = 0;
  int columns = 0;
  ScreenPlacement expected;
};

bool samePlacement(const ScreenPlacement& left, const ScreenPlacement& right) {
  return left.fits == right.fits &&
         (!left.fits || (left.top == right.top && left.left == right.left && left.rowsShown == right.rowsShown));
}

TEST(ScreenPlacement, CentresOnLargerTerminalsAndDropsRow25OnTwentyFourRows) {
  const std::array<PlacementCase, 7> cases = {{
      {25, 80, {true, 0, 0, 25}},
      {50, 200, {true, 12, 60, 25}},
      {26, 81, {true, 0, 0, 25}},
      {24, 80, {true, 0, 0, 24}},
      {24, 120, {true, 0, 20, 24}},
      {23, 80, {false, 0, 0, 0}},
      {25, 79, {false, 0, 0, 0}},
  }};
  for (const PlacementCase& placement : cases) {
    EXPECT_TRUE(samePlacement(placeScreen(placement.rows, placement.columns), placement.expected))
        << placement.rows << " x " << placement.columns;
  }
}

TEST(DrawingSize, KeepsWhatNcursesCanHoldAndRefusesNoSize) {
  struct SizeCase {
    int rows = 0;
    int columns = 0;
    std::optional<TerminalSize> expected;
  };
  const std::array<SizeCase, 8> cases = {{
      {25, 80, TerminalSize{25, 80}},
      {1, 1, TerminalSize{1, 1}},
      {100, 300, TerminalSize{100, 300}},
      {kLargestTerminalRows, kLargestTerminalColumns, TerminalSize{kLargestTerminalRows, kLargestTerminalColumns}},
      {32768, 80, TerminalSize{kLargestTerminalRows, 80}},
      {65535, 65535, TerminalSize{kLargestTerminalRows, kLargestTerminalColumns}},
      {0, 80, std::nullopt},
      {25, 0, std::nullopt},
  }};
  for (const SizeCase& size : cases) {
    const std::optional<TerminalSize> drawn = drawingSize(size.rows, size.columns);
    ASSERT_EQ(drawn.has_value(), size.expected.has_value()) << size.rows << " x " << size.columns;
    if (drawn) {
      EXPECT_EQ(drawn->rowCount, size.expected->rowCount) << size.rows << " x " << size.columns;
      EXPECT_EQ(drawn->columnCount, size.expected->columnCount) << size.rows << " x " << size.columns;
    }
  }
}

}  // namespace
}  // namespace zandorix
