// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/colour_choice.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace zandorix {
namespace {

struct VgaColourCase {
  int vga = 0;
  std::uint32_t rgb = 0;
  int cubeOrGrey = 0;  // nearest of the cube (16-231) and the grey ramp (232-255)
  int ansi16 = 0;
  TerminalColour ansi8;
};

// The VGA text palette, and for each colour its nearest fixed 256-colour
// entry and its ANSI colour (VGA numbers blue-green-red, ANSI red-green-blue).
constexpr std::array<VgaColourCase, 16> kVgaColours = {{
    {0, 0x000000, 16, 0, {0, false}},
    {1, 0x0000AA, 19, 4, {4, false}},
    {2, 0x00AA00, 34, 2, {2, false}},
    {3, 0x00AAAA, 37, 6, {6, false}},
    {4, 0xAA0000, 124, 1, {1, false}},
    {5, 0xAA00AA, 127, 5, {5, false}},
    {6, 0xAA5500, 130, 3, {3, false}},
    {7, 0xAAAAAA, 248, 7, {7, false}},
    {8, 0x555555, 240, 8, {0, true}},
    {9, 0x5555FF, 63, 12, {4, true}},
    {10, 0x55FF55, 83, 10, {2, true}},
    {11, 0x55FFFF, 87, 14, {6, true}},
    {12, 0xFF5555, 203, 9, {1, true}},
    {13, 0xFF55FF, 207, 13, {5, true}},
    {14, 0xFFFF55, 227, 11, {3, true}},
    {15, 0xFFFFFF, 231, 15, {7, true}},
}};

TEST(ColourChoice, EveryVgaColourAtEveryDepth) {
  for (const VgaColourCase& colour : kVgaColours) {
    SCOPED_TRACE(colour.vga);
    EXPECT_EQ(vgaRgb(colour.vga), colour.rgb);
    // Black goes out as a near-black, not as the value 0 that direct-colour
    // terminfo sends as the themed ANSI black.
    const std::uint32_t direct = colour.vga == 0 ? 0x010101 : colour.rgb;
    EXPECT_EQ(terminalColour(colour.vga, ColourDepth::directRgb), (TerminalColour{static_cast<int>(direct), false}));
    EXPECT_EQ(terminalColour(colour.vga, ColourDepth::cube256), (TerminalColour{colour.cubeOrGrey, false}));
    EXPECT_EQ(terminalColour(colour.vga, ColourDepth::ansi16), (TerminalColour{colour.ansi16, false}));
    EXPECT_EQ(terminalColour(colour.vga, ColourDepth::ansi8), colour.ansi8);
  }
}

TEST(ColourChoice, NearestEntriesNeverUseTheThemedSixteen) {
  for (std::uint32_t grey = 0; grey <= 0xFF; grey += 5) {
    const int index = nearestCubeOrGrey(grey * 0x010101U);
    EXPECT_GE(index, 16) << grey;
    EXPECT_LE(index, 255) << grey;
  }
}

struct DepthCase {
  const char* colorterm;
  bool directTerminfo;
  int colours;
  ColourDepth expected;
};

TEST(ColourChoice, DepthFollowsColortermAndTheTerminalsColours) {
  const std::array<DepthCase, 8> cases = {{
      {"truecolor", true, 256, ColourDepth::directRgb},
      {"24bit", true, 0x1000000, ColourDepth::directRgb},
      {"truecolor", false, 256, ColourDepth::cube256},  // no direct-colour entry to send it with
      {"", true, 256, ColourDepth::cube256},            // COLORTERM does not say so
      {"yes", false, 256, ColourDepth::cube256},
      {"", false, 88, ColourDepth::ansi16},
      {"", false, 16, ColourDepth::ansi16},
      {"", false, 8, ColourDepth::ansi8},
  }};
  for (const DepthCase& depthCase : cases) {
    EXPECT_EQ(chooseColourDepth(depthCase.colorterm, depthCase.directTerminfo, depthCase.colours), depthCase.expected)
        << depthCase.colorterm << " " << depthCase.colours;
  }
}

struct SemicolonCase {
  std::string_view capability;
  std::string_view expected;
};

TEST(ColourChoice, DirectColourControlsGoOutWithSemicolons) {
  const std::array<SemicolonCase, 5> cases = {{
      // xterm-direct: the T.416 form with an empty colour-space field
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m",
       "\x1b[%?%p1%{8}%<%t3%p1%d%e38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%d%;m"},
      {"\x1b[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m",
       "\x1b[%?%p1%{8}%<%t4%p1%d%e48;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%d%;m"},
      // xterm-direct2: colons without the empty field
      {"\x1b[38:2:%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m",
       "\x1b[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%d%;m"},
      // already semicolons, and a "%:" format flag: left alone
      {"\x1b[38;2;%p1%d;%p2%d;%p3%dm", "\x1b[38;2;%p1%d;%p2%d;%p3%dm"},
      {"\x1b[%p1%:-3dm", "\x1b[%p1%:-3dm"},
  }};
  for (const SemicolonCase& semicolonCase : cases) {
    const std::string rewritten = withSemicolonRgb(semicolonCase.capability);
    EXPECT_EQ(rewritten, semicolonCase.expected);
    EXPECT_LE(rewritten.size(), semicolonCase.capability.size());
  }
}

TEST(ColourChoice, PlainRgbControlsSendEveryValueAsRgb) {
  EXPECT_EQ(semicolonRgbCapability(false), "\x1b[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm");
  EXPECT_EQ(semicolonRgbCapability(true), "\x1b[48;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm");
}

}  // namespace
}  // namespace zandorix
