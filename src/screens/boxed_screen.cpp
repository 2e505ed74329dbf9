// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "screens/framed_background.hpp"
#include "screens/screens.hpp"

namespace zandorix {
namespace {

constexpr TextColours kFieldColours{8, 4};
constexpr DoubleFrame kBox{4, 10, 60, 20};
// A background of 8 shows black.
constexpr TextColours kBoxColours{15, 8};

}  // namespace

void drawBoxedScreen(Machine& machine) {
  Console& console = machine.console;
  console.selectTextMode();
  console.clear();
  console.setColours(0, 0);
  console.clear();
  drawFramedBackground(console, kFieldColours, kBox, kBoxColours);
}

}  // namespace zandorix
