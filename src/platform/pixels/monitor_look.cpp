// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/monitor_look.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "platform/pixels/vga_palette.hpp"

namespace zandorix {
namespace {

constexpr std::size_t kColours = kVgaPalette.size();

// The phosphors at their brightest, each a single hue:
// green the P1 of the green screens, a slightly yellowish green;
// amber the P3, an orange yellow;
// white the P4 of the paper-white monitors, faintly blue.
constexpr std::uint32_t kGreenPhosphor = 0x33FF33;
constexpr std::uint32_t kAmberPhosphor = 0xFFB000;
constexpr std::uint32_t kWhitePhosphor = 0xE8F0FF;

double channel(std::uint32_t colour, unsigned shift) {
  return static_cast<double>((colour >> shift) & 0xFFU);
}

// The weight the VGA BIOS summed a colour's primaries to grey with when it
// drove a monochrome monitor.
double vgaLuminance(std::uint32_t colour) {
  return 0.299 * channel(colour, 16) + 0.587 * channel(colour, 8) + 0.114 * channel(colour, 0);
}

double linearOf(double encoded) {
  const double value = encoded / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The relative luminance of an sRGB colour given as three channels.
double luminanceOf(double red, double green, double blue) {
  return 0.2126 * linearOf(red) + 0.7152 * linearOf(green) + 0.0722 * linearOf(blue);
}

// The relative luminance, from the lightest's, that CIE L* `lightness` stands for.
double luminanceOfLightness(double lightness) {
  constexpr double kKappa = 24389.0 / 27.0;
  return lightness > 8.0 ? std::pow((lightness + 16.0) / 116.0, 3.0) : lightness / kKappa;
}

std::uint32_t scaled(std::uint32_t colour, double share) {
  const auto part = [&](unsigned shift) {
    return static_cast<std::uint32_t>(std::lround(share * channel(colour, shift)));
  };
  return (part(16) << 16U) | (part(8) << 8U) | part(0);
}

// The phosphor dimmed to `luminance` of its brightest: its channels all
// scaled by one share, so that it stays the one hue, the share found by
// halving as sRGB has no closed inverse for a sum of channels.
std::uint32_t phosphorAt(std::uint32_t phosphor, double luminance) {
  const double full = luminanceOf(channel(phosphor, 16), channel(phosphor, 8), channel(phosphor, 0));
  double low = 0.0;
  double high = 1.0;
  for (int step = 0; step < 40; ++step) {
    const double share = (low + high) / 2.0;
    const double shown =
        luminanceOf(share * channel(phosphor, 16), share * channel(phosphor, 8), share * channel(phosphor, 0));
    (shown < luminance * full ? low : high) = share;
  }
  return scaled(phosphor, (low + high) / 2.0);
}

// A monochrome monitor shows only brightness, so each of the sixteen colours
// gets one of its own: ranked by the VGA's grey for it (ties by colour
// number), the ranks spaced evenly in lightness, CIE L* 0 (black stays
// black) to 100 (the phosphor's brightest). Even steps of lightness are
// steps the eye sees as even, so any two colours set side by side (the red
// panel on the grey field, a foreground on its background) are at least a
// fifteenth of the whole range apart, and the order of the VGA's greys
// keeps what was light light.
std::array<std::uint32_t, kColours> phosphorPalette(std::uint32_t phosphor) {
  std::array<std::size_t, kColours> byLuminance{};
  std::iota(byLuminance.begin(), byLuminance.end(), std::size_t{0});
  std::stable_sort(byLuminance.begin(), byLuminance.end(), [](std::size_t a, std::size_t b) {
    return vgaLuminance(kVgaPalette[a]) < vgaLuminance(kVgaPalette[b]);
  });
  std::array<std::uint32_t, kColours> palette{};
  for (std::size_t rank = 0; rank < kColours; ++rank) {
    const double lightness = 100.0 * static_cast<double>(rank) / static_cast<double>(kColours - 1);
    palette[byLuminance[rank]] = phosphorAt(phosphor, luminanceOfLightness(lightness));
  }
  return palette;
}

}  // namespace

std::string_view lookName(MonitorLook look) {
  switch (look) {
    case MonitorLook::vga:
      return "vga";
    case MonitorLook::crt:
      return "crt";
    case MonitorLook::green:
      return "green";
    case MonitorLook::amber:
      return "amber";
    case MonitorLook::white:
      return "white";
  }
  return "vga";
}

std::optional<MonitorLook> lookNamed(std::string_view name) {
  for (const MonitorLook look : kMonitorLooks) {
    if (lookName(look) == name) {
      return look;
    }
  }
  return std::nullopt;
}

std::string lookNameList() {
  std::string list;
  for (const MonitorLook look : kMonitorLooks) {
    if (!list.empty()) {
      list += ", ";
    }
    list += lookName(look);
  }
  return list;
}

MonitorLook nextLook(MonitorLook look) {
  const auto* at = std::find(kMonitorLooks.begin(), kMonitorLooks.end(), look);
  return at == kMonitorLooks.end() || at + 1 == kMonitorLooks.end() ? kMonitorLooks.front() : *(at + 1);
}

bool isMonochrome(MonitorLook look) {
  return phosphorColour(look) != 0;
}

std::uint32_t phosphorColour(MonitorLook look) {
  switch (look) {
    case MonitorLook::green:
      return kGreenPhosphor;
    case MonitorLook::amber:
      return kAmberPhosphor;
    case MonitorLook::white:
      return kWhitePhosphor;
    case MonitorLook::vga:
    case MonitorLook::crt:
      break;
  }
  return 0;
}

const std::array<std::uint32_t, 16>& lookPalette(MonitorLook look) {
  static const std::array<std::uint32_t, kColours> kGreen = phosphorPalette(kGreenPhosphor);
  static const std::array<std::uint32_t, kColours> kAmber = phosphorPalette(kAmberPhosphor);
  static const std::array<std::uint32_t, kColours> kWhite = phosphorPalette(kWhitePhosphor);
  switch (look) {
    case MonitorLook::green:
      return kGreen;
    case MonitorLook::amber:
      return kAmber;
    case MonitorLook::white:
      return kWhite;
    case MonitorLook::vga:
    case MonitorLook::crt:
      break;
  }
  return kVgaPalette;
}

}  // namespace zandorix
