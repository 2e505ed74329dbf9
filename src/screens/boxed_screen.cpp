// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/colours.hpp"
#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

constexpr TextColours kFieldColours{colour::kDarkGrey, colour::kRed};
constexpr DoubleFrame kBox{4, 10, 60, 20};
// A background of 8 shows black.
constexpr TextColours kBoxColours{colour::kWhite, colour::kDarkGrey};

}  // namespace

void drawBoxedScreen(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  console.clear();
  console.setColours(colour::kBlack, colour::kBlack);
  console.clear();
  drawFramedBackground(console, kFieldColours, kBox, kBoxColours);
}

}  // namespace zandorix
