// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Each look of the title and the cabinet held to the pictures stored beside
// this file, looked over by eye when they were made. A picture that differs
// is written to the test's temporary folder for a look; with
// ZANDORIX_WRITE_LOOK_PICTURES naming a folder, every picture is written
// there too, to look at or to store anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/cabinet_setup.hpp"
#include "game/game.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/png_file.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "screens/screens.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

constexpr DisplayPhase kShown{.blinkShown = true, .cursorShown = true};

Screen titleScreen() {
  HeadlessHost headless;
  showTitle(headless.machine());
  return headless.screen();
}

Screen cabinetScreen() {
  HeadlessHost headless;
  Game game{headless.machine()};
  testing::setUpCabinet(game);
  return headless.screen();
}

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
