// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/lever.hpp"

#include <array>
#include <string>

#include "console/box_glyphs.hpp"
#include "console/colours.hpp"
#include "console/print_at.hpp"

namespace zandorix {
namespace {

// The knob's row in each of the 15 frames: down from its resting row 7 to the
// bottom, then back up, skipping row 12 on the way up.
constexpr std::array<int, 15> kKnobRows = {8, 9, 10, 11, 12, 13, 14, 15, 14, 13, 11, 10, 9, 8, 7};
constexpr int kBottomFrame = 8;
constexpr int kLastFrame = 15;

// The lever's place right of the cabinet: rows 7 to 20, columns 70 to 77.
constexpr int kKnobRestRow = 7;
constexpr int kRodBottom = 17;
constexpr int kBaseTop = 18;
constexpr int kKnobColumn = 72;
constexpr int kRodColumn = 74;
constexpr int kLeverColumn = 70;

constexpr int kStepPause = 200;
constexpr int kBottomPause = 1000;  // the knob rests at the bottom a moment
constexpr int kClickHz = 15000;
constexpr float kClickTicks = 1;

std::string blocks(int count) {
  return Console::repeatChar(count, glyph::kFullBlock);
}

// A rod row on the way up, across the lever's whole width: it also clears the
// knob of the frame before.
void printRisingRodRow(Console& console, int row) {
  console.moveCursor(row, kLeverColumn);
  console.print("    ");
  console.print(blocks(2));
  console.printLine("  ");
}

void printLeverBase(Console& console) {
  console.moveCursor(kBaseTop, kLeverColumn);
  console.print(blocks(3));
  console.print(" ");
  console.printLine(blocks(2));
  printLineAt(console, kBaseTop + 1, kLeverColumn, blocks(6));
  printLineAt(console, kBaseTop + 2, kLeverColumn, blocks(3));
}

void drawFrame(Console& console, int frame, int knobRow) {
  if (frame < kLastFrame) {
    console.setColours(colour::kLightGrey, colour::kLightGrey);
    printLineAt(console, knobRow - 1, kKnobColumn, "      ");
  }
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, knobRow, kKnobColumn, blocks(6));

  console.setColours(colour::kDarkGrey, colour::kLightGrey);
  if (frame <= kBottomFrame) {
    for (int row = knobRow + 1; row <= kRodBottom; ++row) {
      printLineAt(console, row, kRodColumn, blocks(2));
    }
  } else if (frame < kLastFrame) {
    for (int row = knobRow + 1; row <= kRodBottom; ++row) {
      printRisingRodRow(console, row);
    }
  } else {
    printRisingRodRow(console, knobRow + 1);
    for (int row = knobRow + 2; row <= kRodBottom; ++row) {
      printLineAt(console, row, kRodColumn, blocks(2));
    }
    printLeverBase(console);
  }
}

}  // namespace

void pullLever(Machine& machine) {
  float pauseCount = 0;
  for (int frame = 1; frame <= kLastFrame; ++frame) {
    drawFrame(machine.console, frame, kKnobRows[static_cast<std::size_t>(frame - 1)]);
    machine.speaker.tone(kClickHz, kClickTicks);
    if (frame == kBottomFrame) {
      machine.countingPause(pauseCount, kBottomPause);
    } else if (frame < kLastFrame) {
      machine.countingPause(pauseCount, kStepPause);
    }
  }
}

void drawLeverAtRest(Console& console) {
  console.setColours(colour::kBlack, colour::kLightGrey);
  printLineAt(console, kKnobRestRow, kKnobColumn, blocks(6));
  console.setColours(colour::kDarkGrey, colour::kLightGrey);
  for (int row = kKnobRestRow + 1; row <= kRodBottom; ++row) {
    printLineAt(console, row, kRodColumn, blocks(2));
  }
  // Unlike the last frame of a pull, this leaves the cell between base and
  // shaft as the clear made it.
  printLineAt(console, kBaseTop, kLeverColumn, blocks(3));
  printLineAt(console, kBaseTop, kRodColumn, blocks(2));
  printLineAt(console, kBaseTop + 1, kLeverColumn, blocks(6));
  printLineAt(console, kBaseTop + 2, kLeverColumn, blocks(3));
}

}  // namespace zandorix
