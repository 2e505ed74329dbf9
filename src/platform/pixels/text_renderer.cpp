// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/text_renderer.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pixels/vga_font.hpp"
#include "platform/pixels/vga_palette.hpp"

namespace zandorix {
namespace {

constexpr int kCellWidth = PixelPicture::kCellWidth;
constexpr int kCellHeight = PixelPicture::kCellHeight;
// The codes whose ninth pixel column repeats the eighth, so that the box
// lines and blocks among them join the next cell; every other code shows the
// background there.
constexpr int kFirstJoiningCode = 192;
constexpr int kLastJoiningCode = 223;
// The scan lines the cursor mark covers, first and last.
constexpr int kUnderlineTop = 13;
constexpr int kUnderlineBottom = 14;
constexpr int kLowerHalfTop = 8;
constexpr int kLowerHalfBottom = 15;

using Palette = std::array<std::uint32_t, 16>;

// What a pixel of each kind of picture holds for a colour: its 0xRRGGBB in
// the palette, or its number.
std::uint32_t pixelOf(const PixelPicture& /*picture*/, const Palette& palette, int colour) {
  return palette[static_cast<std::size_t>(colour)];
}
std::uint8_t pixelOf(const PalettePicture& /*picture*/, const Palette& /*palette*/, int colour) {
  return static_cast<std::uint8_t>(colour);
}

template <typename Picture>
void drawCell(const Cell& cell, bool glyphShown, int left, int top, const Palette& palette, Picture& picture) {
  const auto foreground = pixelOf(picture, palette, cell.foreground);
  const auto background = pixelOf(picture, palette, cell.background);
  const Glyph& glyph = kVgaFont[cell.code];
  const bool joins = cell.code >= kFirstJoiningCode && cell.code <= kLastJoiningCode;
  for (int line = 0; line < kCellHeight; ++line) {
    const unsigned bits = glyphShown ? glyph[static_cast<std::size_t>(line)] : 0U;
    auto* row = &picture.at(left, top + line);
    for (int column = 0; column < 8; ++column) {
      row[column] = (bits & (0x80U >> static_cast<unsigned>(column))) != 0 ? foreground : background;
    }
    row[8] = joins ? row[7] : background;
  }
}

template <typename Picture>
void drawCursorMark(const Screen& screen, const Palette& palette, Picture& picture) {
  const Cell& cell = screen.at(screen.cursorRow(), screen.cursorColumn());
  const bool underline = screen.cursorMark() == CursorMark::underline;
  const int first = underline ? kUnderlineTop : kLowerHalfTop;
  const int last = underline ? kUnderlineBottom : kLowerHalfBottom;
  const int left = (screen.cursorColumn() - 1) * kCellWidth;
  const int top = (screen.cursorRow() - 1) * kCellHeight;
  for (int line = first; line <= last; ++line) {
    auto* row = &picture.at(left, top + line);
    std::fill(row, row + kCellWidth, pixelOf(picture, palette, cell.foreground));
  }
}

template <typename Picture>
void drawScreen(const Screen& screen, DisplayPhase phase, const Palette& palette, Picture& picture) {
  picture.pixels.resize(PixelPicture::kPixelCount);
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      drawCell(cell, phase.blinkShown || !cell.blink, (column - 1) * kCellWidth, (row - 1) * kCellHeight, palette,
               picture);
    }
  }
  if (screen.cursorMark() != CursorMark::hidden && phase.cursorShown) {
    drawCursorMark(screen, palette, picture);
  }
}

}  // namespace

static_assert(PixelPicture::kWidth == Screen::kColumns * kCellWidth);
static_assert(PixelPicture::kHeight == Screen::kRows * kCellHeight);

void renderScreen(const Screen& screen, DisplayPhase phase, PixelPicture& picture) {
  drawScreen(screen, phase, kVgaPalette, picture);
}

void renderScreen(const Screen& screen, DisplayPhase phase, const std::array<std::uint32_t, 16>& palette,
                  PixelPicture& picture) {
  drawScreen(screen, phase, palette, picture);
}

void renderScreen(const Screen& screen, DisplayPhase phase, PalettePicture& picture) {
  drawScreen(screen, phase, kVgaPalette, picture);
}

}  // namespace zandorix
