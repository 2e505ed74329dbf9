// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/reel_spin.hpp"

#include <array>
#include <initializer_list>
#include <string>

#include "console/colours.hpp"
#include "console/print_at.hpp"
#include "game/reel_face.hpp"

namespace zandorix {
namespace {

// The rolling strip is a column of shaded boxes, 7 rows each with 2 blank
// rows between them; every row of a window shows one of these.
enum class StripRow { top, body, bottom, blank };

constexpr int kFramesPerCycle = 5;
constexpr int kWindowRows = 7;
constexpr int kCyclesOfFirstSpin = 25;
constexpr int kCyclesOfLaterSpins = 10;
constexpr int kPauseWithTwoWindows = 30;
constexpr int kPauseWithOneWindow = 60;

using StripFrame = std::array<StripRow, kWindowRows>;

// The strip moves down 2 rows a frame and 1 row from the last frame of a
// cycle to the first of the next: one box a cycle.
constexpr std::array<StripFrame, kFramesPerCycle> kFrames = {{
    {StripRow::blank, StripRow::top, StripRow::body, StripRow::body, StripRow::body, StripRow::body, StripRow::body},
    {StripRow::bottom, StripRow::blank, StripRow::blank, StripRow::top, StripRow::body, StripRow::body, StripRow::body},
    {StripRow::body, StripRow::body, StripRow::bottom, StripRow::blank, StripRow::blank, StripRow::top, StripRow::body},
    {StripRow::body, StripRow::body, StripRow::body, StripRow::body, StripRow::bottom, StripRow::blank,
     StripRow::blank},
    {StripRow::top, StripRow::body, StripRow::body, StripRow::body, StripRow::body, StripRow::body, StripRow::bottom},
}};

class StripTexts {
 public:
  explicit StripTexts(const BoxGlyphs& g)
      : top_(faceTopRule(g)),
        body_(faceSides(g, Console::repeatChar(11, glyph::kLightShade))),
        bottom_(faceBottomRule(g)),
        blank_(13, ' ') {}

  const std::string& of(StripRow row) const {
    switch (row) {
      case StripRow::top:
        return top_;
      case StripRow::body:
        return body_;
      case StripRow::bottom:
        return bottom_;
      case StripRow::blank:
        break;
    }
    return blank_;
  }

 private:
  std::string top_;
  std::string body_;
  std::string bottom_;
  std::string blank_;
};

// Draws one frame in the windows of the given reels (1 to 3), row by row,
// each row across the windows from left to right.
void drawStripFrame(Game& game, const StripTexts& texts, const StripFrame& frame, std::initializer_list<int> reels) {
  const ReelGeometry& geometry = game.state.geometry;
  const int top = static_cast<int>(geometry.windowTop);
  for (int row = 0; row < kWindowRows; ++row) {
    const std::string& text = texts.of(frame[static_cast<std::size_t>(row)]);
    for (const int reel : reels) {
      printLineAt(game.console, top + row, static_cast<int>(geometry.reelColumn[static_cast<std::size_t>(reel - 1)]),
                  text);
    }
  }
}

// The later spins draw fewer windows a frame and make up for it with a
// counting pause after each frame.
void spinLaterReels(Game& game, std::initializer_list<int> reels, int pauseSteps) {
  const StripTexts texts(game.glyphs);
  GameState& state = game.state;
  game.console.setColours(colour::kRed, colour::kLightGrey);
  for (state.spinStepLater = 1; state.spinStepLater <= kCyclesOfLaterSpins; ++state.spinStepLater) {
    for (const StripFrame& frame : kFrames) {
      drawStripFrame(game, texts, frame, reels);
      game.machine.countingPause(state.pauseCount, pauseSteps);
    }
  }
}

}  // namespace

void spinReels1to3(Game& game) {
  const StripTexts texts(game.glyphs);
  GameState& state = game.state;
  for (state.spinStepFirst = 1; state.spinStepFirst <= kCyclesOfFirstSpin; ++state.spinStepFirst) {
    for (const StripFrame& frame : kFrames) {
      game.console.setColours(colour::kRed, colour::kLightGrey);
      drawStripFrame(game, texts, frame, {1, 2, 3});
    }
  }
}

void spinReels2to3(Game& game) {
  spinLaterReels(game, {2, 3}, kPauseWithTwoWindows);
}

void spinReel3(Game& game) {
  spinLaterReels(game, {3}, kPauseWithOneWindow);
}

}  // namespace zandorix
