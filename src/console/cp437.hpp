// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zandorix {

// The glyphs of code page 437, the PC's character set, as Unicode. Code 0
// shows as a blank; the control codes 1 to 31 and 127 have their PC pictures.
char32_t cp437ToUnicode(std::uint8_t code);
// The code of a Unicode character in code page 437, if it has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);
// UTF-8 of one code point.
std::string utf8(char32_t character);

}  // namespace zandorix
