// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// A play's GIF read back with giflib's decoder: its frames laid one on the
// other as a browser shows them, against the renderer's pictures as the
// window stretches them to its base size.

#include "platform/pixels/gif_recorder.hpp"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/bet_entry.hpp"
#include "game/cabinet_setup.hpp"
#include "game/game.hpp"
#include "game/reel_spin.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/gif_reading.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "platform/pixels/vga_palette.hpp"
#include "screens/screens.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using testing::GifFrame;
using testing::readGif;
using testing::ReadGif;
using testing::shownAfterEachFrame;
using testing::windowAtBaseSize;

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr int kShownWidth = 720;
constexpr int kShownHeight = 540;

// How far the CRT's GIF may be from its picture, in a primary's steps: at
// worst, where two lines of different colours mix in one row (the table has
// each colour dimmed, not the blends), a quarter of the range; on average,
// the table's half-step of brightness and less.
constexpr int kCrtWorstError = 64;
constexpr double kCrtMeanError = 4.0;

constexpr DisplayPhase kAllShown{.blinkShown = true, .cursorShown = true};

std::string tempPath(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / name).string();
}

// The indices as the palette's colours; one past it as no colour at all.
std::vector<std::uint32_t> inColours(const std::vector<std::uint8_t>& indices,
                                     const std::vector<std::uint32_t>& palette) {
  std::vector<std::uint32_t> colours;
  colours.reserve(indices.size());
  for (const std::uint8_t index : indices) {
    colours.push_back(index < palette.size() ? palette[index] : 0xFF000000U);
  }
  return colours;
}

// Where two pictures of the window first differ, or "" where they agree.
std::string firstDifference(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (shown[i] != expected[i]) {
      return "row " + std::to_string(i / kShownWidth) + " column " + std::to_string(i % kShownWidth);
    }
  }
  return "";
}

struct ShownScreen {
  std::string_view name;
  Screen screen;
  DisplayPhase phase;
};

// Real screens of the game: the title; the cabinet at the bet entry, its
// BAR labels blinking and the cursor mark at the bet, in each phase; the
// reels mid-spin.
std::vector<ShownScreen> gameScreens() {
  std::vector<ShownScreen> screens;
  HeadlessHost headless;
  showTitle(headless.machine());
  screens.push_back({"Title", headless.screen(), kAllShown});
  Game game(headless.machine());
  testing::setUpCabinet(game);
  game.state.bankroll = 5000;
  headless.type("25");
  bool betSeen = false;
  headless.onKeyWait([&] {
    if (betSeen) {
      return;
    }
    betSeen = true;
    const Screen& bet = headless.screen();
    screens.push_back({"BetAllShown", bet, kAllShown});
    screens.push_back({"BetCursorGone", bet, {.blinkShown = true, .cursorShown = false}});
    screens.push_back({"BetBlinkGone", bet, {.blinkShown = false, .cursorShown = true}});
    screens.push_back({"BetBothGone", bet, {.blinkShown = false, .cursorShown = false}});
    headless.type("\r");
  });
  EXPECT_EQ(headless.run([&](Machine&) { enterBet(game); }), std::nullopt);
  int waits = 0;
  headless.onWait([&](TimerCycles /*length*/) {
    if (++waits == 40) {
      screens.push_back({"MidSpin", headless.screen(), kAllShown});
    }
  });
  EXPECT_EQ(headless.run([&](Machine&) { spinReels1to3(game); }), std::nullopt);
  return screens;
}

// Each picture of the play as the window showed it, pixel for pixel, from a
// full first frame to the changed rectangles after it; the colours are the
// VGA palette's, the pixels its indices, every frame left in place.
TEST(GifRecorder, ShowsEachPictureAsTheWindowAtItsBaseSize) {
  const std::vector<ShownScreen> screens = gameScreens();
  ASSERT_EQ(screens.size(), 6U);
  const std::string path = tempPath("game_screens.gif");
  {
    GifRecorder recorder(path);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      recorder.present(screens[i].screen, screens[i].phase, milliseconds(100) * i);
    }
    recorder.finish(milliseconds(100) * screens.size());
  }
  const ReadGif gif = readGif(path);
  EXPECT_EQ(gif.width, kShownWidth);
  EXPECT_EQ(gif.height, kShownHeight);
  EXPECT_EQ(gif.palette, std::vector<std::uint32_t>(kVgaPalette.begin(), kVgaPalette.end()));
  EXPECT_TRUE(gif.loopsForEver);
  ASSERT_EQ(gif.frames.size(), screens.size());
  EXPECT_EQ(gif.frames[0].width * gif.frames[0].height, kShownWidth * kShownHeight);
  const auto shown = shownAfterEachFrame(gif);
  for (std::size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(screens[i].name);
    const GifFrame& frame = gif.frames[i];
    EXPECT_EQ(frame.delay, 10);
    EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT);
    EXPECT_FALSE(frame.localColours);
    for (const std::uint8_t index : frame.indices) {
      ASSERT_LT(index, 16U);
    }
    EXPECT_EQ(firstDifference(inColours(shown[i], gif.palette), windowAtBaseSize(screens[i].screen, screens[i].phase)),
              "");
  }
  // The cursor mark's blink changes two scan lines of one cell: shown two
  // or three times as high, one cell wide.
  EXPECT_EQ(gif.frames[2].width, 9);
  EXPECT_LE(gif.frames[2].height, 3);
  std::filesystem::remove(path);
}

// The play's screens recorded in `look`, read back.
ReadGif recordedIn(const std::vector<ShownScreen>& screens, MonitorLook look) {
  // The tests may run at once, each a program of its own.
  const std::string path = tempPath("in-" + std::string(lookName(look)) + "-" + std::to_string(getpid()) + ".gif");
  {
    GifRecorder recorder(path, look);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      recorder.present(screens[i].screen, screens[i].phase, milliseconds(100) * i);
    }
    recorder.finish(milliseconds(100) * screens.size());
  }
  ReadGif gif = readGif(path);
  std::filesystem::remove(path);
  return gif;
}

struct MonochromeCase {
  std::string_view name;
  MonitorLook look;
};

class MonochromeGif : public ::testing::TestWithParam<MonochromeCase> {};

// A monochrome monitor's GIF is the VGA's with the phosphor's table: the
// same colour numbers, frame for frame.
TEST_P(MonochromeGif, IsTheVgaPlayInThePhosphorsColours) {
  const std::vector<ShownScreen> screens = gameScreens();
  const ReadGif vga = recordedIn(screens, MonitorLook::vga);
  const ReadGif gif = recordedIn(screens, GetParam().look);
  const auto& palette = lookPalette(GetParam().look);
  EXPECT_EQ(gif.palette, std::vector<std::uint32_t>(palette.begin(), palette.end()));
  ASSERT_EQ(gif.frames.size(), vga.frames.size());
  EXPECT_EQ(shownAfterEachFrame(gif), shownAfterEachFrame(vga));
}

INSTANTIATE_TEST_SUITE_P(Looks, MonochromeGif,
                         ::testing::Values(MonochromeCase{"Green", MonitorLook::green},
                                           MonochromeCase{"Amber", MonitorLook::amber},
                                           MonochromeCase{"White", MonitorLook::white}),
                         testing::CaseName{});

// The CRT's GIF shows each picture as the CRT paints it at the window's base
// size, each pixel the table's colour nearest to it: within the table's
// steps of brightness, and far nearer on the whole.
TEST(CrtGif, ShowsEachPictureAsTheCrtPaintsItAtTheBaseSize) {
  const std::vector<ShownScreen> screens = gameScreens();
  const ReadGif gif = recordedIn(screens, MonitorLook::crt);
  EXPECT_EQ(gif.width, kShownWidth);
  EXPECT_EQ(gif.height, kShownHeight);
  EXPECT_EQ(gif.palette.size(), 256U);
  ASSERT_EQ(gif.frames.size(), screens.size());
  const auto shown = shownAfterEachFrame(gif);
  CrtPainter painter;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(screens[i].name);
    PixelPicture vga;
    renderScreen(screens[i].screen, screens[i].phase, vga);
    ShownPicture crt;
    painter.paint(vga, kShownWidth, kShownHeight, crt);
    const std::vector<std::uint32_t> decoded = inColours(shown[i], gif.palette);
    ASSERT_EQ(decoded.size(), crt.pixels.size());
    int worst = 0;
    double total = 0.0;
    for (std::size_t p = 0; p < decoded.size(); ++p) {
      for (const unsigned shift : {0U, 8U, 16U}) {
        const int error = std::abs(static_cast<int>((decoded[p] >> shift) & 0xFFU) -
                                   static_cast<int>((crt.pixels[p] >> shift) & 0xFFU));
        worst = std::max(worst, error);
        total += error;
      }
    }
    const double mean = total / (3.0 * static_cast<double>(decoded.size()));
    EXPECT_LE(worst, kCrtWorstError);
    EXPECT_LE(mean, kCrtMeanError);
  }
}

// Pictures that differ, by a letter in the corner.
Screen pictureNumber(int number) {
  Screen screen;
  screen.set(1, 1, {.code = static_cast<std::uint8_t>('A' + number), .foreground = 15, .background = 1});
  return screen;
}

struct Present {
  double milliseconds;
  int picture;
};

struct DelayCase {
  std::string_view name;
  std::vector<Present> presents;
  double endMilliseconds;
  // Each frame written: the picture it shows and its delay in hundredths.
  std::vector<std::pair<int, int>> frames;
};

class GifDelays : public ::testing::TestWithParam<DelayCase> {};

nanoseconds at(double playMilliseconds) {
  return std::chrono::round<nanoseconds>(std::chrono::duration<double, std::milli>(playMilliseconds));
}

// Each frame held as long as its picture was shown, the rounding carried
// from frame to frame so that the delays add up to the play's length
// rounded to a hundredth; no frame shorter than three hundredths (browsers
// hold the shortest a tenth of a second); the same picture again only lengthens
// the frame.
TEST_P(GifDelays, HoldEachPictureAsLongAsItWasShown) {
  const DelayCase& play = GetParam();
  const std::string path = tempPath(std::string(play.name) + ".gif");
  {
    GifRecorder recorder(path);
    for (const Present& present : play.presents) {
      recorder.present(pictureNumber(present.picture), kAllShown, at(present.milliseconds));
    }
    recorder.finish(at(play.endMilliseconds));
  }
  const ReadGif gif = readGif(path);
  const auto shown = shownAfterEachFrame(gif);
  ASSERT_EQ(gif.frames.size(), play.frames.size());
  int total = 0;
  for (std::size_t i = 0; i < play.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const auto [picture, delay] = play.frames[i];
    EXPECT_EQ(gif.frames[i].delay, delay);
    EXPECT_GE(gif.frames[i].delay, GifRecorder::kShortestDelay);
    EXPECT_EQ(inColours(shown[i], gif.palette), windowAtBaseSize(pictureNumber(picture), kAllShown));
    total += gif.frames[i].delay;
  }
  const double length = play.endMilliseconds - play.presents.front().milliseconds;
  EXPECT_EQ(total, std::max(GifRecorder::kShortestDelay, static_cast<int>((length + 5) / 10)));
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, GifDelays,
    ::testing::Values(
        DelayCase{"WholeHundredths", {{0, 0}, {100, 1}, {250, 2}}, 400, {{0, 10}, {1, 15}, {2, 15}}},
        // 36 ms each: 3.6, 7.2, 10.8 and 14.4 hundredths from the start.
        DelayCase{"RoundingCarried", {{0, 0}, {36, 1}, {72, 2}, {108, 3}}, 144, {{0, 4}, {1, 3}, {2, 4}, {3, 3}}},
        // The GIF starts with the first picture; halves round up.
        DelayCase{"LateStart", {{5000, 0}, {5105, 1}}, 5200, {{0, 11}, {1, 9}}},
        // A time before the one before is taken as that one's.
        DelayCase{"TimeGoingBack", {{0, 0}, {100, 1}, {50, 2}}, 200, {{0, 10}, {2, 10}}},
        DelayCase{"SameAgain", {{0, 0}, {50, 0}, {100, 1}, {150, 1}, {190, 1}}, 200, {{0, 10}, {1, 10}}},
        // A picture of 3 ms, or of 10, gives its time to the next.
        DelayCase{"UnderAHundredthSkipped", {{0, 0}, {100, 1}, {103, 2}, {200, 3}}, 300, {{0, 10}, {2, 10}, {3, 10}}},
        DelayCase{"AHundredthSkipped", {{0, 0}, {100, 1}, {110, 2}, {200, 3}}, 300, {{0, 10}, {2, 10}, {3, 10}}},
        DelayCase{"TwoHundredthsSkipped", {{0, 0}, {100, 1}, {120, 2}, {200, 3}}, 300, {{0, 10}, {2, 10}, {3, 10}}},
        DelayCase{"ManyShortPictures", {{0, 0}, {3, 1}, {6, 2}, {9, 3}, {12, 4}, {40, 5}}, 70, {{4, 4}, {5, 3}}},
        // Away and back too briefly: the first picture only lasts longer.
        DelayCase{"BackTooBriefly", {{0, 0}, {100, 1}, {102, 0}, {200, 2}}, 300, {{0, 20}, {2, 10}}},
        // The last picture too near the end: the one before keeps its time.
        DelayCase{"LastPictureTooLate", {{0, 0}, {100, 1}}, 111, {{0, 11}}},
        // A play too short for a frame still shows its picture.
        DelayCase{"ShorterThanAFrame", {{0, 0}}, 3, {{0, 3}}},
        // Longer than a GIF frame can hold (655.35 s): held on by frames
        // that change nothing, none too short.
        DelayCase{"LongerThanAFrameHolds", {{0, 0}, {700'000, 1}}, 700'500, {{0, 65535}, {0, 4465}, {1, 50}}},
        DelayCase{"JustLongerThanAFrameHolds", {{0, 0}, {655'360, 1}}, 655'460, {{0, 65533}, {0, 3}, {1, 10}}}),
    testing::CaseName{});

struct FailureCase {
  std::string_view name;
  std::string path;
};

class GifFailures : public ::testing::TestWithParam<FailureCase> {};

// A file that cannot be written, at its opening or as it fills, is a
// GifError that names it.
TEST_P(GifFailures, NameTheFile) {
  const std::string& path = GetParam().path;
  std::string message;
  try {
    GifRecorder recorder(path);
    for (int i = 0; i < 200; ++i) {
      recorder.present(pictureNumber(i % 2), kAllShown, milliseconds(100) * i);
    }
    recorder.finish(milliseconds(20'000));
  } catch (const GifError& error) {
    message = error.what();
  }
  EXPECT_NE(message.find("cannot write " + path + ": "), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, GifFailures,
                         ::testing::Values(FailureCase{"NoSuchFolder", "/nonexistent-folder/play.gif"},
                                           // Every write to it fails, the disk full.
                                           FailureCase{"DiskFull", "/dev/full"}),
                         testing::CaseName{});

// A play that ends before its GIF is finished (the replay failed) leaves no
// file that would pass for the whole of it.
TEST(GifRecorder, LeavesNoFileOfAnUnfinishedPlay) {
  const std::string path = tempPath("unfinished.gif");
  {
    GifRecorder recorder(path);
    recorder.present(pictureNumber(0), kAllShown, milliseconds(0));
    recorder.present(pictureNumber(1), kAllShown, milliseconds(100));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zandorix
