// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The CRT look: its scanlines where each line has three rows, the glow of a
// lit pixel on its line, every cell of the title and the cabinet still
// readable at the window's base size, and a picture of the right size with
// no colour of its own at any size.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/game_screens.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "platform/pixels/vga_font.hpp"
#include "platform/pixels/vga_palette.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

constexpr int kWidth = PixelPicture::kWidth;
constexpr int kLines = PixelPicture::kHeight;
constexpr DisplayPhase kSteady{.blinkShown = true, .cursorShown = false};

int channel(std::uint32_t pixel, unsigned shift) {
  return static_cast<int>((pixel >> shift) & 0xFFU);
}
int brightness(std::uint32_t pixel) {
  return channel(pixel, 16) + channel(pixel, 8) + channel(pixel, 0);
}
std::uint32_t shownAt(const ShownPicture& picture, int x, int y) {
  return picture
      .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)];
}

using testing::cabinetScreen;
using testing::titleScreen;

PixelPicture titlePicture() {
  PixelPicture picture;
  renderScreen(titleScreen(), kSteady, picture);
  return picture;
}

ShownPicture painted(const PixelPicture& picture, int width, int height) {
  ShownPicture shown;
  CrtPainter{}.paint(picture, width, height, shown);
  return shown;
}

TEST(CrtScanlines, DarkenTheThirdRowOfEachLineAndShowItsMiddleInItsColour) {
  const PixelPicture vga = titlePicture();
  const ShownPicture shown = painted(vga, kWidth, 3 * kLines);
  ASSERT_EQ(shown.height, 3 * kLines);
  for (int line = 0; line < kLines; ++line) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t colour = vga.at(x, line);
      if (colour == 0) {
        continue;
      }
      const std::uint32_t top = shownAt(shown, x, 3 * line);
      const std::uint32_t middle = shownAt(shown, x, 3 * line + 1);
      const std::uint32_t gap = shownAt(shown, x, 3 * line + 2);
      ASSERT_LT(brightness(gap), brightness(top)) << "line " << line << ", x " << x;
      ASSERT_LT(brightness(gap), brightness(middle)) << "line " << line << ", x " << x;
      for (const unsigned shift : {0U, 8U, 16U}) {
        ASSERT_LE(channel(gap, shift), std::min(channel(top, shift), channel(middle, shift)));
        // The middle is the pixel's own colour where it is lit; only its
        // dark primaries may take a neighbour's glow.
        if (channel(colour, shift) != 0) {
          ASSERT_NEAR(channel(middle, shift), channel(colour, shift), 1) << "line " << line << ", x " << x;
        }
      }
    }
  }
}

struct GlowCase {
  std::string_view name;
  int width;
  int height;
};

class CrtGlow : public ::testing::TestWithParam<GlowCase> {};

TEST_P(CrtGlow, LightsTheDarkPixelsBesideALitOneOnItsLineAlone) {
  const auto& size = GetParam();
  PixelPicture vga;
  std::fill(vga.pixels.begin(), vga.pixels.end(), 0U);
  constexpr int kLine = 200;
  vga.at(100, kLine) = 0xFFFFFF;
  // A red pixel beside a white one keeps its red as it is.
  vga.at(300, kLine) = 0xAA0000;
  vga.at(301, kLine) = 0xFFFFFF;
  const ShownPicture shown = painted(vga, size.width, size.height);
  const int across = size.width / kWidth;
  // The brightest row of the line, where its beam is at its fullest.
  int row = size.height * kLine / kLines;
  for (int y = row; y < size.height * (kLine + 1) / kLines; ++y) {
    if (brightness(shownAt(shown, 100 * across, y)) > brightness(shownAt(shown, 100 * across, row))) {
      row = y;
    }
  }
  const std::uint32_t lit = shownAt(shown, 100 * across, row);
  EXPECT_GE(brightness(lit), 3 * 0xF0);
  for (const int x : {99, 101}) {
    const std::uint32_t beside = shownAt(shown, x * across, row);
    EXPECT_GT(brightness(beside), 0) << "x " << x;
    EXPECT_LT(brightness(beside), brightness(lit) / 2) << "x " << x;
  }
  for (const int x : {97, 98, 102, 103}) {
    EXPECT_EQ(shownAt(shown, x * across, row), 0U) << "x " << x;
  }
  // Nothing spills onto the lines above and below: every row that shows
  // none of the line is black.
  for (int y = 0; y < size.height; ++y) {
    const bool showsTheLine = y * kLines < (kLine + 1) * size.height && (y + 1) * kLines > kLine * size.height;
    if (!showsTheLine) {
      for (int x = 0; x < size.width; ++x) {
        ASSERT_EQ(shownAt(shown, x, y), 0U) << "x " << x << ", row " << y;
      }
    }
  }
  // (The brightest row of a line not aligned with the rows may be a little
  // short of its full colour.)
  EXPECT_NEAR(channel(shownAt(shown, 300 * across, row), 16), 0xAA, 0xAA / 16.0);
  EXPECT_GT(channel(shownAt(shown, 300 * across, row), 8), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrtGlow,
                         ::testing::Values(GlowCase{"OneRowALine", 720, 400}, GlowCase{"Base", 720, 540},
                                           GlowCase{"Double", 1440, 1080}, GlowCase{"Triple", 2160, 1200}),
                         testing::CaseName{});

// The cell of the 720 x 400 picture at `row`, `column` (from 0) taken back
// from the picture shown at 720 x `height`: each of its lines the mean of
// the rows over it, weighted by how much of each row lies on the line.
std::array<std::array<std::array<double, 3>, 9>, 16> cellTakenBack(const ShownPicture& shown, int row, int column) {
  std::array<std::array<std::array<double, 3>, 9>, 16> cell{};
  for (int line = 0; line < 16; ++line) {
    const int source = row * 16 + line;
    // In units of a line / height: the line covers [source, source + 1) *
    // height, row y covers [y, y + 1) * kLines.
    const long long from = static_cast<long long>(source) * shown.height;
    const long long to = from + shown.height;
    for (int y = static_cast<int>(from / kLines); y * 1LL * kLines < to && y < shown.height; ++y) {
      const long long overlap =
          std::min<long long>(to, (y + 1LL) * kLines) - std::max<long long>(from, 1LL * y * kLines);
      if (overlap <= 0) {
        continue;
      }
      const double weight = static_cast<double>(overlap) / static_cast<double>(shown.height);
      for (int x = 0; x < 9; ++x) {
        const std::uint32_t pixel = shownAt(shown, column * 9 + x, y);
        for (std::size_t c = 0; c < 3; ++c) {
          cell[static_cast<std::size_t>(line)][static_cast<std::size_t>(x)][c] +=
              weight * channel(pixel, 16U - 8U * static_cast<unsigned>(c));
        }
      }
    }
  }
  return cell;
}

// Each character's cell as the VGA draws it: the numbers (line * 9 + x) of
// the pixels in the foreground, the ninth column the eighth's for the
// joining codes.
const std::array<std::vector<int>, 256>& glyphCells() {
  static const std::array<std::vector<int>, 256> kCells = [] {
    std::array<std::vector<int>, 256> cells;
    for (std::size_t code = 0; code < cells.size(); ++code) {
      const Glyph& glyph = kVgaFont[code];
      const bool joins = code >= 192 && code <= 223;
      for (std::size_t line = 0; line < 16; ++line) {
        for (std::size_t x = 0; x < 9; ++x) {
          const std::size_t bit = x < 8 ? x : 7;
          if ((x < 8 || joins) && (glyph[line] & (0x80U >> bit)) != 0) {
            cells[code].push_back(static_cast<int>(line * 9 + x));
          }
        }
      }
    }
    return cells;
  }();
  return kCells;
}

// How far a cell taken back is from each character drawn in `foreground` on
// `background`: the sum of the squares of the primaries' differences.
std::array<double, 256> distancesToGlyphs(const std::array<std::array<std::array<double, 3>, 9>, 16>& cell,
                                          std::uint32_t foreground, std::uint32_t background) {
  const auto squared = [&](std::size_t line, std::size_t x, std::uint32_t colour) {
    double sum = 0.0;
    for (std::size_t c = 0; c < 3; ++c) {
      const double difference = cell[line][x][c] - channel(colour, 16U - 8U * static_cast<unsigned>(c));
      sum += difference * difference;
    }
    return sum;
  };
  // All background, then each foreground pixel's difference from that.
  std::array<double, 144> lit{};
  double unlit = 0.0;
  for (std::size_t line = 0; line < 16; ++line) {
    for (std::size_t x = 0; x < 9; ++x) {
      const double fromBackground = squared(line, x, background);
      unlit += fromBackground;
      lit[line * 9 + x] = squared(line, x, foreground) - fromBackground;
    }
  }
  std::array<double, 256> distances{};
  for (std::size_t code = 0; code < distances.size(); ++code) {
    distances[code] = unlit;
    for (const int pixel : glyphCells()[code]) {
      distances[code] += lit[static_cast<std::size_t>(pixel)];
    }
  }
  return distances;
}

struct LegibleCase {
  std::string_view name;
  Screen (*screen)();
  int height;
};

class CrtLegibility : public ::testing::TestWithParam<LegibleCase> {};

// Every cell shown is nearer its own character, in its colours, than any
// other character that looks different: read back as the VGA's cell, no
// character could be taken for another.
TEST_P(CrtLegibility, ShowsEveryCellNearestItsOwnCharacter) {
  const Screen screen = GetParam().screen();
  PixelPicture vga;
  renderScreen(screen, kSteady, vga);
  const ShownPicture shown = painted(vga, kWidth, GetParam().height);
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const auto taken = cellTakenBack(shown, row - 1, column - 1);
      const std::uint32_t foreground = kVgaPalette[static_cast<std::size_t>(cell.foreground)];
      const std::uint32_t background = kVgaPalette[static_cast<std::size_t>(cell.background)];
      if (foreground == background) {
        continue;  // every character looks the same there
      }
      const auto distances = distancesToGlyphs(taken, foreground, background);
      const double own = distances[cell.code];
      for (std::size_t code = 0; code < distances.size(); ++code) {
        // Characters that look the same as the cell's own are as near.
        if (glyphCells()[code] != glyphCells()[cell.code]) {
          ASSERT_LT(own, distances[code])
              << "the cell at row " << row << ", column " << column << " (" << int{cell.code} << ") reads as " << code;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CrtLegibility,
                         ::testing::Values(LegibleCase{"TitleAtBase", titleScreen, 540},
                                           LegibleCase{"CabinetAtBase", cabinetScreen, 540},
                                           LegibleCase{"TitleAtDouble", titleScreen, 1080},
                                           LegibleCase{"CabinetAtOddSize", cabinetScreen, 613}),
                         testing::CaseName{});

struct SizeCase {
  std::string_view name;
  int width;
  int height;
};

class CrtSizes : public ::testing::TestWithParam<SizeCase> {};

// A grey picture stays grey at every size: a primary that overflowed into
// another, or a weight lost or counted twice, would show as a colour or as a
// row far off the rest.
TEST_P(CrtSizes, FillsThePictureInTheColoursItIsGiven) {
  const auto& size = GetParam();
  PixelPicture white;
  std::fill(white.pixels.begin(), white.pixels.end(), 0xFFFFFFU);
  ShownPicture shown;
  shown.pixels.assign(3, 0x123456);
  CrtPainter painter;
  painter.paint(white, size.width, size.height, shown);
  ASSERT_EQ(shown.width, size.width);
  ASSERT_EQ(shown.height, size.height);
  ASSERT_EQ(shown.pixels.size(), static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  int brightest = 0;
  for (int y = 0; y < size.height; ++y) {
    const std::uint32_t first = shownAt(shown, 0, y);
    ASSERT_GE(channel(first, 0), 0x40) << "row " << y;
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t pixel = shownAt(shown, x, y);
      ASSERT_EQ(pixel, first) << "x " << x << ", row " << y;
    }
    ASSERT_TRUE(channel(first, 16) == channel(first, 8) && channel(first, 8) == channel(first, 0)) << "row " << y;
    brightest = std::max(brightest, channel(first, 0));
  }
  EXPECT_GE(brightest, 0xFC);
  // The same painter at another size and back draws as a new one would.
  painter.paint(white, size.height, size.width, shown);
  const PixelPicture title = titlePicture();
  painter.paint(title, size.width, size.height, shown);
  EXPECT_EQ(shown.pixels, painted(title, size.width, size.height).pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrtSizes,
                         ::testing::Values(SizeCase{"OnePixel", 1, 1}, SizeCase{"OneColumn", 1, 540},
                                           SizeCase{"OneRow", 719, 1}, SizeCase{"Half", 360, 270},
                                           SizeCase{"Base", 720, 540}, SizeCase{"OneMore", 721, 541},
                                           SizeCase{"Double", 1440, 1080}, SizeCase{"Between", 1000, 750},
                                           SizeCase{"Large", 3840, 2160}, SizeCase{"Narrow", 1000, 3000}),
                         testing::CaseName{});

TEST(CrtSizes, DrawsNothingAtNoSize) {
  CrtPainter painter;
  ShownPicture shown;
  for (const auto& [width, height] : std::array<std::array<int, 2>, 4>{{{0, 540}, {720, 0}, {-5, 540}, {720, -1}}}) {
    painter.paint(titlePicture(), width, height, shown);
    EXPECT_TRUE(shown.pixels.empty());
    EXPECT_EQ(static_cast<long long>(shown.width) * shown.height, 0);
  }
}

}  // namespace
}  // namespace zandorix
