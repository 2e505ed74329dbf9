// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/colour_choice.hpp"

#include <array>
#include <cassert>
#include <cstdlib>

namespace zandorix {
namespace {

constexpr std::array<std::uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// VGA numbers colours blue-green-red, ANSI red-green-blue.
constexpr std::array<int, 8> kAnsiOfVga = {0, 4, 2, 6, 1, 5, 3, 7};

// Direct-colour terminfo entries send the values 0 to 7 as the themed ANSI
// colours; black goes out as the neutral 0x010101, which no eye tells apart.
constexpr std::uint32_t kDirectBlack = 0x010101;

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;

int red(std::uint32_t rgb) {
  return static_cast<int>((rgb >> 16) & 0xFFU);
}
int green(std::uint32_t rgb) {
  return static_cast<int>((rgb >> 8) & 0xFFU);
}
int blue(std::uint32_t rgb) {
  return static_cast<int>(rgb & 0xFFU);
}

int distanceSquared(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

int nearestCubeLevel(int component) {
  int best = 0;
  for (int level = 1; level < static_cast<int>(kCubeLevels.size()); ++level) {
    const auto index = static_cast<std::size_t>(level);
    const auto bestIndex = static_cast<std::size_t>(best);
    if (std::abs(kCubeLevels[index] - component) < std::abs(kCubeLevels[bestIndex] - component)) {
      best = level;
    }
  }
  return best;
}

}  // namespace

bool colortermSaysTruecolor(std::string_view colorterm) {
  return colorterm == "truecolor" || colorterm == "24bit";
}

ColourDepth chooseColourDepth(std::string_view colorterm, bool directColourTerminfo, int terminalColours) {
  if (colortermSaysTruecolor(colorterm) && directColourTerminfo) {
    return ColourDepth::directRgb;
  }
  if (terminalColours >= 256) {
    return ColourDepth::cube256;
  }
  if (terminalColours >= 16) {
    return ColourDepth::ansi16;
  }
  return ColourDepth::ansi8;
}

std::uint32_t vgaRgb(int vgaColour) {
  assert(vgaColour >= 0 && vgaColour < 16);
  return kVgaPalette[static_cast<std::size_t>(vgaColour)];
}

int nearestCubeOrGrey(std::uint32_t rgb) {
  const int r = nearestCubeLevel(red(rgb));
  const int g = nearestCubeLevel(green(rgb));
  const int b = nearestCubeLevel(blue(rgb));
  int best = kCubeStart + 36 * r + 6 * g + b;
  int bestDistance =
      distanceSquared(red(rgb), green(rgb), blue(rgb), kCubeLevels[static_cast<std::size_t>(r)],
                      kCubeLevels[static_cast<std::size_t>(g)], kCubeLevels[static_cast<std::size_t>(b)]);
  for (int step = 0; step < kGreySteps; ++step) {
    const int level = 8 + 10 * step;
    const int distance = distanceSquared(red(rgb), green(rgb), blue(rgb), level, level, level);
    if (distance < bestDistance) {
      best = kGreyStart + step;
      bestDistance = distance;
    }
  }
  return best;
}

TerminalColour terminalColour(int vgaColour, ColourDepth depth) {
  assert(vgaColour >= 0 && vgaColour < 16);
  const int ansi = kAnsiOfVga[static_cast<std::size_t>(vgaColour % 8)];
  const bool bright = vgaColour >= 8;
  switch (depth) {
    case ColourDepth::directRgb:
      return {static_cast<int>(vgaColour == 0 ? kDirectBlack : vgaRgb(vgaColour)), false};
    case ColourDepth::cube256:
      return {nearestCubeOrGrey(vgaRgb(vgaColour)), false};
    case ColourDepth::ansi16:
      return {bright ? ansi + 8 : ansi, false};
    case ColourDepth::ansi8:
      return {ansi, bright};
  }
  return {ansi, bright};
}

std::string withSemicolonRgb(std::string_view capability) {
  std::string result;
  result.reserve(capability.size());
  for (std::size_t index = 0; index < capability.size(); ++index) {
    const char character = capability[index];
    // "%:" is a terminfo format flag, not a separator.
    const bool separator = character == ':' && (index == 0 || capability[index - 1] != '%');
    if (!separator) {
      result += character;
      continue;
    }
    // The empty colour-space field of "2::" goes: "38:2::r" becomes "38;2;r".
    if (index + 1 < capability.size() && capability[index + 1] == ':' && index > 0 && capability[index - 1] == '2') {
      ++index;
    }
    result += ';';
  }
  return result;
}

std::string semicolonRgbCapability(bool background) {
  return std::string("\x1b[") + (background ? "48" : "38") + ";2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm";
}

}  // namespace zandorix
