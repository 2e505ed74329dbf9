// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/reel_spin.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cabinet_setup.hpp"
#include "console/pacing.hpp"
#include "game/reel_stop.hpp"
#include "snapshot_host.hpp"
#include "support/screen_expect.hpp"

namespace zandorix {
namespace {

using testing::cellsAre;
using testing::code;
using testing::run;

constexpr std::array<int, 3> kWindowColumns = {18, 34, 50};
const std::string kTop = code(218) + run(11, 196) + code(191);
const std::string kBody = code(179) + run(11, 176) + code(179);
const std::string kBottom = code(192) + run(11, 196) + code(217);
const std::string kBlank = run(13, ' ');

// The strip's five frames, window rows 5 to 11.
const std::array<std::array<std::string, 7>, 5> kFrames = {{
    {kBlank, kTop, kBody, kBody, kBody, kBody, kBody},
    {kBottom, kBlank, kBlank, kTop, kBody, kBody, kBody},
    {kBody, kBody, kBottom, kBlank, kBlank, kTop, kBody},
    {kBody, kBody, kBody, kBody, kBottom, kBlank, kBlank},
    {kTop, kBody, kBody, kBody, kBody, kBody, kBottom},
}};

::testing::AssertionResult showsFrame(const Screen& screen, int reel, std::size_t frame) {
  for (int row = 0; row < 7; ++row) {
    auto result = cellsAre(screen, 5 + row, kWindowColumns[static_cast<std::size_t>(reel - 1)],
                           kFrames[frame][static_cast<std::size_t>(row)], {4, 7});
    if (!result) {
      return result << " (reel " << reel << ", frame " << frame + 1 << ", row " << 5 + row << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

bool insideWindowOf(const std::vector<int>& reels, int row, int column) {
  for (const int reel : reels) {
    const int left = kWindowColumns[static_cast<std::size_t>(reel - 1)];
    if (row >= 5 && row <= 11 && column >= left && column <= left + 12) {
      return true;
    }
  }
  return false;
}

struct SpinCase {
  const char* name;
  std::function<void(Game&)> spin;
  std::vector<int> stoppedReels;  // their faces stand before the spin
  std::vector<int> spunReels;
  int pauseSteps;  // after each frame; 0 for none

  friend void PrintTo(const SpinCase& spinCase, std::ostream* out) { *out << spinCase.name; }
};

class ReelSpin : public ::testing::TestWithParam<SpinCase> {
 protected:
  void SetUp() override {
    testing::setUpCabinet(game);
    const std::array<SymbolCode, 2> faces = {SymbolCode::lemon, SymbolCode::bar};
    for (const int reel : GetParam().stoppedReels) {
      drawSymbolFace(game, reel, faces[static_cast<std::size_t>(reel - 1)]);
    }
    before = recorder.screen();
    recorder.forgetSnapshots();
    recorder.snapshotWaitsOf(pacing::kDrawingTimePerText);
    GetParam().spin(game);
  }

  testing::SnapshotHost recorder;
  Game game{recorder.machine()};
  Screen before;
};

TEST_P(ReelSpin, LeavesFrameFiveInTheWindowsItSpins) {
  for (const int reel : GetParam().spunReels) {
    EXPECT_TRUE(showsFrame(recorder.screen(), reel, 4));
  }
}

TEST_P(ReelSpin, LeavesEveryOtherCellAsItWas) {
  // This covers the stopped faces, the margins beside every window and all
  // of the cabinet around them.
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (!insideWindowOf(GetParam().spunReels, row, column)) {
        ASSERT_EQ(recorder.screen().at(row, column), before.at(row, column)) << row << "," << column;
      }
    }
  }
}

TEST_P(ReelSpin, DrawsTheFiveFramesInTurnWindowByWindow) {
  // Every row of a frame is one printed text, so a frame is complete at the
  // last text of its last row.
  const std::size_t textsPerFrame = 7 * GetParam().spunReels.size();
  const std::vector<Screen>& printed = recorder.screensAtWaits();
  const std::size_t frames = printed.size() / textsPerFrame;
  ASSERT_EQ(printed.size() % textsPerFrame, 0U);
  EXPECT_EQ(frames, GetParam().pauseSteps == 0 ? 125U : 50U);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    for (const int reel : GetParam().spunReels) {
      ASSERT_TRUE(showsFrame(printed[(frame + 1) * textsPerFrame - 1], reel, frame % 5)) << "frame " << frame + 1;
    }
  }
}

// Within a frame the rows go from top to bottom, each row across the
// windows from left to right: each printed text stands where that order puts
// it, and in the first frame, drawn over the starting faces, the place of the
// next text is still untouched.
TEST_P(ReelSpin, PrintsEachFrameRowByRowAcrossTheWindows) {
  const std::vector<int>& reels = GetParam().spunReels;
  const std::vector<Screen>& printed = recorder.screensAtWaits();
  const std::size_t textsPerFrame = 7 * reels.size();
  ASSERT_GE(printed.size(), 2 * textsPerFrame);
  const auto placeOf = [&](std::size_t text) {
    const auto row = static_cast<int>(text % textsPerFrame / reels.size());
    return std::pair{row, kWindowColumns[static_cast<std::size_t>(reels[text % reels.size()] - 1)]};
  };
  for (std::size_t text = 0; text < 2 * textsPerFrame; ++text) {
    const auto [row, column] = placeOf(text);
    EXPECT_TRUE(
        cellsAre(printed[text], 5 + row, column, kFrames[text / textsPerFrame][static_cast<std::size_t>(row)], {4, 7}))
        << "text " << text + 1;
    if (text + 1 < textsPerFrame) {
      const auto [nextRow, nextColumn] = placeOf(text + 1);
      for (int cell = nextColumn; cell < nextColumn + 13; ++cell) {
        EXPECT_EQ(printed[text].at(5 + nextRow, cell), before.at(5 + nextRow, cell)) << "text " << text + 1;
      }
    }
  }
}

TEST_P(ReelSpin, CountsItsPauseAfterEveryFrame) {
  const GameTime pause = pacing::kCountingPauseStep * GetParam().pauseSteps;
  const std::vector<TimerCycles>& waits = recorder.waits();
  const auto pauses = std::count(waits.begin(), waits.end(), pause);
  EXPECT_EQ(pauses, GetParam().pauseSteps == 0 ? 0 : 50);
  // Nothing else takes time but the drawing.
  EXPECT_EQ(std::count(waits.begin(), waits.end(), pacing::kDrawingTimePerText) + pauses,
            static_cast<std::ptrdiff_t>(waits.size()));
}

INSTANTIATE_TEST_SUITE_P(ThreeSpins, ReelSpin,
                         ::testing::Values(SpinCase{"spinReels1to3", spinReels1to3, {}, {1, 2, 3}, 0},
                                           SpinCase{"spinReels2to3", spinReels2to3, {1}, {2, 3}, 30},
                                           SpinCase{"spinReel3", spinReel3, {1, 2}, {3}, 60}),
                         [](const ::testing::TestParamInfo<SpinCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zandorix
