// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Each look of the title and the cabinet held to the pictures stored beside
// this file, looked over by eye when they were made. A picture that differs
// is written to the test's temporary folder for a look; with
// ZANDORIX_WRITE_LOOK_PICTURES naming a folder, every picture is written
// there too, to look at or to store anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/game_screens.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/png_file.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

constexpr DisplayPhase kShown{.blinkShown = true, .cursorShown = true};

using testing::cabinetScreen;
using testing::titleScreen;

// The screen in the look as a front-end shows it at `width` x `height`: the
// 720 x 400 picture in the look's palette for all but crt, which is drawn at
// the size.
ShownPicture lookPicture(const Screen& screen, MonitorLook look, int width, int height) {
  PixelPicture picture;
  if (look == MonitorLook::crt) {
    renderScreen(screen, kShown, picture);
    ShownPicture shown;
    CrtPainter{}.paint(picture, width, height, shown);
    return shown;
  }
  renderScreen(screen, kShown, lookPalette(look), picture);
  return {PixelPicture::kWidth, PixelPicture::kHeight, std::move(picture.pixels)};
}

constexpr std::array<DisplayPhase, 4> kPhases = {
    DisplayPhase{.blinkShown = true, .cursorShown = true}, DisplayPhase{.blinkShown = true, .cursorShown = false},
    DisplayPhase{.blinkShown = false, .cursorShown = true}, DisplayPhase{.blinkShown = false, .cursorShown = false}};

struct LookCase {
  std::string_view name;
  MonitorLook look;
};

class LookRenderer : public ::testing::TestWithParam<LookCase> {};

// Each look's picture is the VGA's drawing, pixel for pixel, in its own
// palette: every pixel the look's colour of the number the VGA drew there
// (for vga, the renderer's own picture).
TEST_P(LookRenderer, DrawsTheVgaPictureInTheLooksColours) {
  const auto& palette = lookPalette(GetParam().look);
  for (const Screen& screen : {titleScreen(), cabinetScreen()}) {
    for (const DisplayPhase phase : kPhases) {
      PixelPicture inLook;
      renderScreen(screen, phase, palette, inLook);
      PalettePicture numbers;
      renderScreen(screen, phase, numbers);
      for (std::size_t i = 0; i < inLook.pixels.size(); ++i) {
        ASSERT_EQ(inLook.pixels[i], palette[numbers.pixels[i]]) << "pixel " << i;
      }
      if (GetParam().look == MonitorLook::vga) {
        PixelPicture vga;
        renderScreen(screen, phase, vga);
        EXPECT_EQ(inLook.pixels, vga.pixels);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, LookRenderer,
                         ::testing::Values(LookCase{"Vga", MonitorLook::vga}, LookCase{"Green", MonitorLook::green},
                                           LookCase{"Amber", MonitorLook::amber},
                                           LookCase{"White", MonitorLook::white}),
                         testing::CaseName{});

class MonochromeTitle : public ::testing::TestWithParam<LookCase> {};

// The title's red panel and its grey field, told apart by brightness alone.
TEST_P(MonochromeTitle, ShowsTheRedPanelDarkOnTheLightField) {
  PixelPicture picture;
  renderScreen(titleScreen(), kShown, lookPalette(GetParam().look), picture);
  const auto cellColour = [&](int row, int column) {
    const std::uint32_t colour = picture.at((column - 1) * 9 + 4, (row - 1) * 16 + 8);
    for (int line = 0; line < 16; ++line) {
      for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(picture.at((column - 1) * 9 + x, (row - 1) * 16 + line), colour) << row << ", " << column;
      }
    }
    return colour;
  };
  const std::uint32_t panel = cellColour(6, 11);
  const std::uint32_t field = cellColour(3, 3);
  // Their brightest primaries (the phosphor's own, as every colour is the
  // phosphor dimmed) far apart.
  const auto strongest = [](std::uint32_t colour) {
    return static_cast<int>(std::max({(colour >> 16U) & 0xFFU, (colour >> 8U) & 0xFFU, colour & 0xFFU}));
  };
  EXPECT_GT(strongest(field) - strongest(panel), 0x60);
  EXPECT_GT(strongest(panel), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, MonochromeTitle,
                         ::testing::Values(LookCase{"Green", MonitorLook::green}, LookCase{"Amber", MonitorLook::amber},
                                           LookCase{"White", MonitorLook::white}),
                         testing::CaseName{});

struct StoredCase {
  std::string_view name;
  std::string_view file;
  Screen (*screen)();
  MonitorLook look;
  int width;
  int height;
};

class StoredLookPicture : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLookPicture, IsThePictureStored) {
  const auto& stored = GetParam();
  const ShownPicture picture = lookPicture(stored.screen(), stored.look, stored.width, stored.height);
  const std::string file = std::string(stored.file) + ".png";
  if (const char* folder = std::getenv("ZANDORIX_WRITE_LOOK_PICTURES"); folder != nullptr) {
    writePng(picture, (std::filesystem::path(folder) / file).string());
  }
  const ShownPicture expected = readShownPng((std::filesystem::path(ZANDORIX_LOOK_PICTURES) / file).string());
  ASSERT_EQ(picture.width, expected.width);
  ASSERT_EQ(picture.height, expected.height);
  if (picture.pixels != expected.pixels) {
    const auto drawn = std::filesystem::path(::testing::TempDir()) / file;
    writePng(picture, drawn.string());
    ADD_FAILURE() << "the picture drawn differs from the one stored; drawn: " << drawn.string();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, StoredLookPicture,
    ::testing::Values(StoredCase{"TitleCrt720x540", "title-crt-720x540", titleScreen, MonitorLook::crt, 720, 540},
                      StoredCase{"TitleCrt1440x1080", "title-crt-1440x1080", titleScreen, MonitorLook::crt, 1440, 1080},
                      StoredCase{"TitleCrt1000x750", "title-crt-1000x750", titleScreen, MonitorLook::crt, 1000, 750},
                      StoredCase{"TitleGreen", "title-green", titleScreen, MonitorLook::green, 720, 400},
                      StoredCase{"TitleAmber", "title-amber", titleScreen, MonitorLook::amber, 720, 400},
                      StoredCase{"TitleWhite", "title-white", titleScreen, MonitorLook::white, 720, 400},
                      StoredCase{"CabinetCrt720x540", "cabinet-crt-720x540", cabinetScreen, MonitorLook::crt, 720, 540},
                      StoredCase{"CabinetCrt1440x1080", "cabinet-crt-1440x1080", cabinetScreen, MonitorLook::crt, 1440,
                                 1080},
                      StoredCase{"CabinetGreen", "cabinet-green", cabinetScreen, MonitorLook::green, 720, 400},
                      StoredCase{"CabinetAmber", "cabinet-amber", cabinetScreen, MonitorLook::amber, 720, 400}),
    testing::CaseName{});

}  // namespace
}  // namespace zandorix
