// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/reel_stop.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "console/print_at.hpp"

namespace zandorix {
namespace {

struct SymbolLook {
  SymbolCode code;
  std::string_view faceText;  // 11 cells, between the face's side lines
  int colour;                 // on black
};

constexpr std::array<SymbolLook, 7> kSymbols = {{
    {SymbolCode::apple, " * APPLE * ", colour::kLightRed},
    {SymbolCode::limes, " * LIMES * ", colour::kGreen},
    {SymbolCode::coconut, "  COCONUT  ", colour::kBrown},
    {SymbolCode::grape, " * GRAPE * ", colour::kLightGreen},
    {SymbolCode::plums, " * PLUMS * ", colour::kLightMagenta},
    {SymbolCode::lemon, " * LEMON * ", colour::kYellow},
    {SymbolCode::bar, "", colour::kLightCyan},
}};

constexpr int kBarLabelRow = 8;
constexpr std::array<int, 3> kBarLabelColumns = {22, 38, 54};
constexpr int kBarLabelColour = colour::blinking(colour::kLightCyan);

constexpr int kClickHz = 13000;
constexpr float kClickTicks = 2;

const SymbolLook& lookOf(SymbolCode symbol) {
  return kSymbols[static_cast<std::size_t>(symbol) - 1];
}

std::string glyphText(std::string_view glyph) {
  return std::string(glyph);
}

void drawFruitFace(Game& game, int top, int column, const SymbolLook& look) {
  Console& console = game.console;
  const BoxGlyphs& g = game.glyphs;
  const std::string rule = Console::repeatChar(11, glyph::kThinLine);
  const std::string shades =
      glyphText(g.thinVertical) + Console::repeatChar(11, glyph::kDarkShade) + glyphText(g.thinVertical);
  const std::string face = glyphText(g.thinVertical) + std::string(look.faceText) + glyphText(g.thinVertical);
  printLineAt(console, top, column, glyphText(g.thinTopLeft) + rule + glyphText(g.thinTopRight));
  printLineAt(console, top + 1, column, shades);
  printLineAt(console, top + 2, column, face);
  printLineAt(console, top + 3, column, shades);
  printLineAt(console, top + 4, column, face);
  printLineAt(console, top + 5, column, shades);
  printLineAt(console, top + 6, column, glyphText(g.thinBottomLeft) + rule + glyphText(g.thinBottomRight));
}

// The BAR face has a layout of its own: the blinking label stands in a gap
// of the middle row, at a fixed place for each reel.
void drawBarFace(Game& game, int reel, int top, int column) {
  Console& console = game.console;
  const BoxGlyphs& g = game.glyphs;
  const std::string rule = Console::repeatChar(11, glyph::kThinLine);
  const std::string shades =
      glyphText(g.thinVertical) + Console::repeatChar(11, glyph::kDarkShade) + glyphText(g.thinVertical);
  const std::string open = glyphText(g.thinVertical) + std::string(11, ' ') + glyphText(g.thinVertical);
  const std::string shadePair = Console::repeatChar(2, glyph::kDarkShade);
  const int colour = lookOf(SymbolCode::bar).colour;

  console.setColours(colour, colour::kBlack);
  printLineAt(console, top, column, glyphText(g.thinTopLeft) + rule + glyphText(g.thinTopRight));
  printLineAt(console, top + 1, column, open);
  printLineAt(console, top + 2, column, shades);
  printLineAt(console, top + 3, column,
              glyphText(g.thinVertical) + shadePair + std::string(7, ' ') + shadePair + glyphText(g.thinVertical));
  console.setColours(kBarLabelColour, colour::kBlack);
  printLineAt(console, kBarLabelRow, kBarLabelColumns[static_cast<std::size_t>(reel - 1)], "B A R");
  console.setColours(colour, colour::kBlack);
  printLineAt(console, top + 4, column, shades);
  printLineAt(console, top + 5, column, open);
  printLineAt(console, top + 6, column, glyphText(g.thinBottomLeft) + rule + glyphText(g.thinBottomRight));
}

// The symbol numbered by a draw of 1 to 7.
SymbolCode symbolOfDraw(float draw) {
  for (const SymbolLook& look : kSymbols) {
    if (draw == static_cast<float>(look.code)) {
      return look.code;
    }
  }
  return SymbolCode::bar;  // a draw never exceeds 7
}

}  // namespace

void drawSymbolFace(Game& game, int reel, SymbolCode symbol) {
  const ReelGeometry& geometry = game.state.geometry;
  const int top = static_cast<int>(geometry.windowTop);
  const int column = static_cast<int>(geometry.reelColumn[static_cast<std::size_t>(reel - 1)]);
  if (symbol == SymbolCode::bar) {
    drawBarFace(game, reel, top, column);
  } else {
    game.console.setColours(lookOf(symbol).colour, colour::kBlack);
    drawFruitFace(game, top, column, lookOf(symbol));
  }
}

void stopReel(Game& game, int reel) {
  Machine& machine = game.machine;
  GameState& state = game.state;
  // Each reel reseeds from the clock at the moment it stops.
  machine.chance.reseed(static_cast<double>(machine.clock.secondsSinceMidnight()));
  const float draw = std::floor(machine.chance.next() * 7.0F) + 1.0F;
  const SymbolCode symbol = symbolOfDraw(draw);
  const auto code = static_cast<float>(symbol);
  switch (reel) {
    case 1:
      state.draw1 = draw;
      state.reel1 = code;
      break;
    case 2:
      state.draw2 = draw;
      state.reel2 = code;
      break;
    default:
      state.draw3 = draw;
      state.reel3 = code;
      break;
  }
  drawSymbolFace(game, reel, symbol);
  game.speaker.tone(kClickHz, kClickTicks);
}

}  // namespace zandorix
