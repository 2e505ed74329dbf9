// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Replays of random games rendered with no display: the GIF shows, at each
// moment, the picture the window would have presented then, and lasts as
// long as the game.

#include "platform/capture/render_replay.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/run_game.hpp"
#include "platform/capture/capture_host.hpp"
#include "platform/host/play_game.hpp"
#include "platform/host/replayed_game.hpp"
#include "platform/pixels/gif_reading.hpp"
#include "platform/pixels/monitor_look.hpp"

namespace zandorix {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The pictures a window would have presented, as the capture host offers
// them.
class PresentLog final : public CapturedPictures, public SpeakerPort {
 public:
  struct Present {
    nanoseconds time;
    Screen screen;
    DisplayPhase phase;
  };

  void present(const Screen& screen, DisplayPhase phase, nanoseconds time) override {
    presents.push_back({time, screen, phase});
  }
  void toneScheduled(const ToneEvent& /*tone*/) override {}
  void silenceFrom(GameTime /*time*/) override {}

  std::vector<Present> presents;
};

struct Presented {
  std::vector<PresentLog::Present> presents;
  nanoseconds end{};
  int exitStatus = -1;
};

Presented presentedBy(const Replay& replay, bool steady = false) {
  PresentLog log;
  GamePace pace(HostTime{0});
  CaptureHost host(pace, PresentSchedule::CursorBlink::drawnByHost, &log);
  if (steady) {
    host.showSteady();
  }
  host.playReplay(replay);
  Presented presented;
  presented.exitStatus = playGame(host, log, nullptr, runGame, [](const GameEnd& end) { return end.exitStatus; });
  presented.end = host.sinceStart();
  presented.presents = std::move(log.presents);
  return presented;
}

std::vector<std::uint32_t> inColours(const std::vector<std::uint8_t>& canvas,
                                     const std::vector<std::uint32_t>& palette) {
  std::vector<std::uint32_t> colours;
  colours.reserve(canvas.size());
  for (const std::uint8_t index : canvas) {
    colours.push_back(palette.at(index));
  }
  return colours;
}

// Blinking as the VGA does, or steady: each picture in the blink's shown
// phase, and none presented for a blink's turn.
TEST(RenderedReplay, ItsGifShowsTheWindowsPictureOfEachMoment) {
  // A game that spins the reels and one the player leaves early.
  for (const auto& [seed, steady] : {std::pair{1U, false}, std::pair{4U, false}, std::pair{1U, true}}) {
    SCOPED_TRACE("seed " + std::to_string(seed) + (steady ? ", steady" : ""));
    const testing::PlayedGame played = testing::playReplayedGame({.seed = seed, .waits = 30}, nullptr, true);
    const Replay replay = parseReplay(played.kept, "kept");
    const Presented presented = presentedBy(replay, steady);
    ASSERT_GT(presented.presents.size(), 20U);
    if (steady) {
      const Presented blinking = presentedBy(replay);
      EXPECT_LT(presented.presents.size(), blinking.presents.size());
      for (const PresentLog::Present& shown : presented.presents) {
        ASSERT_EQ(shown.phase, (DisplayPhase{.blinkShown = true, .cursorShown = true})) << shown.time.count();
      }
    }
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "rendered.gif").string();
    EXPECT_EQ(renderReplay(replay, runGame, {.gifPath = path, .castPath = "", .recordPath = "", .steady = steady}),
              presented.exitStatus);
    const testing::ReadGif gif = testing::readGif(path);
    ASSERT_FALSE(gif.frames.empty());

    // The frames, in hundredths from the first picture, last until the end.
    const nanoseconds first = presented.presents.front().time;
    int hundredths = 0;
    for (const testing::GifFrame& frame : gif.frames) {
      hundredths += frame.delay;
    }
    EXPECT_NEAR(hundredths, static_cast<double>((presented.end - first).count()) / 1e7, 1.0);

    // Each picture the window held for 40 ms or more is the frame shown in
    // the middle of its time.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(testing::kGifWidth) * testing::kGifHeight);
    std::size_t frameIndex = 0;
    nanoseconds frameEnd = first;
    int checked = 0;
    for (std::size_t index = 0; index + 1 < presented.presents.size(); ++index) {
      const PresentLog::Present& shown = presented.presents[index];
      const nanoseconds next = presented.presents[index + 1].time;
      if (next - shown.time < milliseconds(40)) {
        continue;
      }
      const nanoseconds middle = shown.time + (next - shown.time) / 2;
      while (frameEnd <= middle && frameIndex < gif.frames.size()) {
        const testing::GifFrame& frame = gif.frames[frameIndex++];
        for (int y = 0; y < frame.height; ++y) {
          for (int x = 0; x < frame.width; ++x) {
            const auto at = [](int row, int column, int width) {
              return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column);
            };
            const std::uint8_t pixel = frame.indices[at(y, x, frame.width)];
            if (pixel != frame.unchanged) {
              canvas[at(frame.top + y, frame.left + x, testing::kGifWidth)] = pixel;
            }
          }
        }
        frameEnd += milliseconds(10) * frame.delay;
      }
      ASSERT_TRUE(inColours(canvas, gif.palette) == testing::windowAtBaseSize(shown.screen, shown.phase))
          << "the picture presented at " << shown.time.count() << " ns";
      ++checked;
    }
    EXPECT_GT(checked, 10);
  }
}

// The GIF in the look asked for: a monochrome monitor's the VGA's colour
// numbers in the phosphor's table, the CRT's in its own larger table.
TEST(RenderedReplay, ItsGifShowsTheLookAskedFor) {
  const testing::PlayedGame played = testing::playReplayedGame({.seed = 1U, .waits = 30}, nullptr, true);
  const Replay replay = parseReplay(played.kept, "kept");
  const auto rendered = [&](MonitorLook look) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) /
                              ("look-" + std::string(lookName(look)) + "-" + std::to_string(getpid()) + ".gif"))
                                 .string();
    renderReplay(replay, runGame, {.gifPath = path, .castPath = "", .recordPath = "", .steady = false, .look = look});
    testing::ReadGif gif = testing::readGif(path);
    std::filesystem::remove(path);
    return gif;
  };
  const testing::ReadGif vga = rendered(MonitorLook::vga);
  const testing::ReadGif amber = rendered(MonitorLook::amber);
  const auto& palette = lookPalette(MonitorLook::amber);
  EXPECT_EQ(amber.palette, std::vector<std::uint32_t>(palette.begin(), palette.end()));
  EXPECT_EQ(testing::shownAfterEachFrame(amber), testing::shownAfterEachFrame(vga));
  const testing::ReadGif crt = rendered(MonitorLook::crt);
  EXPECT_EQ(crt.palette.size(), 256U);
  EXPECT_FALSE(crt.frames.empty());
}

// A replay that runs out ends its capture two seconds into the wait for a
// key it has none for, its last screen seen.
TEST(RenderedReplay, EndsTwoSecondsIntoTheWaitItHasNoKeyFor) {
  const testing::PlayedGame played = testing::playReplayedGame({.seed = 2, .waits = 12}, nullptr, true);
  ASSERT_EQ(played.exitStatus, testing::kPlayerLeft);
  const Presented presented = presentedBy(parseReplay(played.kept, "kept"));
  const nanoseconds leftAt = clockSpanOf(played.keyWaits.back().time);
  EXPECT_GE(presented.end, leftAt + CaptureHost::kLastScreenHeld);
  EXPECT_LT(presented.end, leftAt + CaptureHost::kLastScreenHeld + milliseconds(60));
  EXPECT_EQ(presented.exitStatus, 0);
}

}  // namespace
}  // namespace zandorix
