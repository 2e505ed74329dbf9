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
#include "game/reel_face.hpp"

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

// The BAR face's label stands one column further right than the starting
// faces' one.
constexpr std::array<int, 3> kBarLabelColumns = {22, 38, 54};
constexpr TextColours kBarLabelColours{colour::blinking(colour::kLightCyan), colour::kBlack};

constexpr int kClickHz = 13000;
constexpr float kClickTicks = 2;

const SymbolLook& lookOf(SymbolCode symbol) {
  return kSymbols[static_cast<std::size_t>(symbol) - 1];
}

void drawFruitFace(Game& game, int top, int column, const SymbolLook& look) {
  Console& console = game.console;
  const BoxGlyphs& g = game.glyphs;
  const std::string shades = faceSides(g, Console::repeatChar(11, glyph::kDarkShade));
  const std::string face = faceSides(g, look.faceText);
  console.setColours(look.colour, colour::kBlack);
  printLineAt(console, top, column, faceTopRule(g));
  printLineAt(console, top + 1, column, shades);
  printLineAt(console, top + 2, column, face);
  printLineAt(console, top + 3, column, shades);
  printLineAt(console, top + 4, column, face);
  printLineAt(console, top + 5, column, shades);
  printLineAt(console, top + 6, column, faceBottomRule(g));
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
    const TextColours faceColours{lookOf(SymbolCode::bar).colour, colour::kBlack};
    const BarLabel label{"B A R", kBarLabelColumns[static_cast<std::size_t>(reel - 1)], kBarLabelColours};
    drawBarLayout(game.console, game.glyphs, top, column, faceColours, label);
  } else {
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
