// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The looks by name and in turn, and the monochrome monitors' palettes: one
// hue each, sixteen brightnesses kept in the order of the VGA's greys, every
// two of them a clear step of lightness apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/vga_palette.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using Palette = std::array<std::uint32_t, 16>;

struct LookCase {
  std::string_view name;
  MonitorLook look;
  MonitorLook next;
  bool monochrome;
};

class LookNames : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookNames, NamesTheLookAndItsNext) {
  const auto& look = GetParam();
  EXPECT_EQ(lookName(look.look), look.name);
  EXPECT_EQ(lookNamed(look.name), look.look);
  EXPECT_EQ(nextLook(look.look), look.next);
  EXPECT_EQ(isMonochrome(look.look), look.monochrome);
}

INSTANTIATE_TEST_SUITE_P(Looks, LookNames,
                         ::testing::Values(LookCase{"vga", MonitorLook::vga, MonitorLook::crt, false},
                                           LookCase{"crt", MonitorLook::crt, MonitorLook::green, false},
                                           LookCase{"green", MonitorLook::green, MonitorLook::amber, true},
                                           LookCase{"amber", MonitorLook::amber, MonitorLook::white, true},
                                           LookCase{"white", MonitorLook::white, MonitorLook::vga, true}),
                         testing::CaseName{});

TEST(LookNames, ListsThemInTurnAndKnowsNoOthers) {
  EXPECT_EQ(lookNameList(), "vga, crt, green, amber, white");
  for (const std::string_view name : {"", "VGA", "Green", "crt ", " amber", "mono", "whit", "vgacrt"}) {
    EXPECT_EQ(lookNamed(name), std::nullopt) << name;
  }
  // Every look comes round again after all the others.
  MonitorLook look = MonitorLook::vga;
  for (const MonitorLook inTurn : kMonitorLooks) {
    EXPECT_EQ(look, inTurn);
    look = nextLook(look);
  }
  EXPECT_EQ(look, MonitorLook::vga);
}

TEST(LookPalettes, VgaAndCrtShowTheVgaColours) {
  EXPECT_EQ(lookPalette(MonitorLook::vga), kVgaPalette);
  EXPECT_EQ(lookPalette(MonitorLook::crt), kVgaPalette);
}

double channel(std::uint32_t colour, unsigned shift) {
  return static_cast<double>((colour >> shift) & 0xFFU);
}

// CIE L* of an sRGB colour, 0 for black to 100 for the brightest `white`.
double lightnessOf(std::uint32_t colour, std::uint32_t white) {
  const auto linear = [](double encoded) {
    const double value = encoded / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  const auto luminance = [&](std::uint32_t c) {
    return 0.2126 * linear(channel(c, 16)) + 0.7152 * linear(channel(c, 8)) + 0.0722 * linear(channel(c, 0));
  };
  const double y = luminance(colour) / luminance(white);
  return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

// The colours by the VGA's grey for each, darkest first.
constexpr std::array<int, 16> kByVgaGrey = {0, 1, 4, 5, 8, 2, 6, 9, 3, 12, 13, 7, 10, 11, 14, 15};

struct PhosphorCase {
  std::string_view name;
  MonitorLook look;
  std::uint32_t phosphor;
  Palette palette;
};

class PhosphorPalette : public ::testing::TestWithParam<PhosphorCase> {};

TEST_P(PhosphorPalette, IsTheTableOfBrightnesses) {
  EXPECT_EQ(lookPalette(GetParam().look), GetParam().palette);
  EXPECT_EQ(phosphorColour(GetParam().look), GetParam().phosphor);
}

TEST_P(PhosphorPalette, DimsThePhosphorAloneFromBlackToItsBrightest) {
  const auto& phosphor = GetParam();
  const Palette& palette = lookPalette(phosphor.look);
  EXPECT_EQ(palette[0], 0x000000U);
  EXPECT_EQ(palette[15], phosphor.phosphor);
  const double brightest =
      std::max({channel(phosphor.phosphor, 16), channel(phosphor.phosphor, 8), channel(phosphor.phosphor, 0)});
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    const double share =
        std::max({channel(palette[colour], 16), channel(palette[colour], 8), channel(palette[colour], 0)}) / brightest;
    for (const unsigned shift : {0U, 8U, 16U}) {
      EXPECT_NEAR(channel(palette[colour], shift), share * channel(phosphor.phosphor, shift), 1.0)
          << "colour " << colour << " is not the phosphor's hue";
    }
  }
}

TEST_P(PhosphorPalette, KeepsTheVgaGreysOrderInEvenStepsOfLightness) {
  const auto& phosphor = GetParam();
  const Palette& palette = lookPalette(phosphor.look);
  for (std::size_t rank = 1; rank < kByVgaGrey.size(); ++rank) {
    const double darker = lightnessOf(palette[static_cast<std::size_t>(kByVgaGrey[rank - 1])], phosphor.phosphor);
    const double lighter = lightnessOf(palette[static_cast<std::size_t>(kByVgaGrey[rank])], phosphor.phosphor);
    // A fifteenth of the range, give or take the rounding to whole primaries.
    EXPECT_NEAR(lighter - darker, 100.0 / 15.0, 0.8)
        << "colours " << kByVgaGrey[rank - 1] << " and " << kByVgaGrey[rank];
  }
  // The title's red panel on its grey field: far apart, the panel the darker.
  EXPECT_GT(lightnessOf(palette[7], phosphor.phosphor) - lightnessOf(palette[4], phosphor.phosphor), 50.0);
}

// The colours the game's screens set one on the other or side by side: a
// text on its background, a panel on its field, a shadow beside them.
constexpr std::array<std::array<int, 2>, 16> kPairsShown = {{{0, 7},
                                                             {15, 0},
                                                             {4, 7},
                                                             {15, 4},
                                                             {0, 4},
                                                             {7, 0},
                                                             {11, 0},
                                                             {8, 7},
                                                             {14, 0},
                                                             {12, 0},
                                                             {13, 0},
                                                             {10, 0},
                                                             {8, 0},
                                                             {8, 4},
                                                             {1, 0},
                                                             {9, 0}}};

TEST_P(PhosphorPalette, TellsApartEveryPairOfColoursTheGameShowsTogether) {
  const auto& phosphor = GetParam();
  const Palette& palette = lookPalette(phosphor.look);
  for (const auto& [first, second] : kPairsShown) {
    const double apart = std::abs(lightnessOf(palette[static_cast<std::size_t>(first)], phosphor.phosphor) -
                                  lightnessOf(palette[static_cast<std::size_t>(second)], phosphor.phosphor));
    EXPECT_GE(apart, 6.0) << "colours " << first << " and " << second;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, PhosphorPalette,
    ::testing::Values(PhosphorCase{"Green",
                                   MonitorLook::green,
                                   0x33FF33,
                                   {0x000000, 0x041404, 0x104E10, 0x197F19, 0x072107, 0x0A300A, 0x135E13, 0x24B424,
                                    0x0C3E0C, 0x166E16, 0x28C628, 0x2BD92B, 0x1D901D, 0x20A220, 0x2FEC2F, 0x33FF33}},
                      PhosphorCase{"Amber",
                                   MonitorLook::amber,
                                   0xFFB000,
                                   {0x000000, 0x110C00, 0x4C3400, 0x7E5700, 0x1F1500, 0x2D1F00, 0x5C3F00, 0xB37C00,
                                    0x3C2A00, 0x6D4B00, 0xC68800, 0xD89500, 0x8F6300, 0xA16F00, 0xECA300, 0xFFB000}},
                      PhosphorCase{"White",
                                   MonitorLook::white,
                                   0xE8F0FF,
                                   {0x000000, 0x121314, 0x47494E, 0x73777F, 0x1E2021, 0x2B2D30, 0x55585E, 0xA4A9B4,
                                    0x393B3E, 0x64686E, 0xB4BAC6, 0xC5CCD9, 0x838890, 0x9398A2, 0xD6DEEC, 0xE8F0FF}}),
    testing::CaseName{});

}  // namespace
}  // namespace zandorix
