// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandorix {

// The monitors the picture can be shown on.
enum class MonitorLook : std::uint8_t { vga, crt, green, amber, white };
inline constexpr std::array<MonitorLook, 5> kMonitorLooks = {MonitorLook::vga, MonitorLook::crt, MonitorLook::green,
                                                             MonitorLook::amber, MonitorLook::white};

std::string_view lookName(MonitorLook look);                  // "vga", "crt", "green", "amber", "white"
std::optional<MonitorLook> lookNamed(std::string_view name);  // exact, lower case; nullopt if unknown
std::string lookNameList();                                   // "vga, crt, green, amber, white"
MonitorLook nextLook(MonitorLook look);                       // vga -> crt -> green -> amber -> white -> vga
bool isMonochrome(MonitorLook look);                          // green, amber, white

// The sixteen colours as 0xRRGGBB as the look shows them: kVgaPalette for
// vga and crt, the phosphor's sixteen distinct brightnesses for the
// monochrome looks.
const std::array<std::uint32_t, 16>& lookPalette(MonitorLook look);

// The colour a monochrome look's phosphor glows at its brightest: every
// colour of its palette is this one, dimmed. 0 for vga and crt.
std::uint32_t phosphorColour(MonitorLook look);

}  // namespace zandorix
