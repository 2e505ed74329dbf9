// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace zandorix {

// A Linux console font (PSF version 1 or 2) with its Unicode table.
struct PsfFont {
  int width = 0;
  int height = 0;
  int bytesPerGlyph = 0;
  std::vector<std::uint8_t> glyphBits;
  // The first glyph that shows each character.
  std::map<char32_t, int> glyphOf;

  std::span<const std::uint8_t> glyph(int index) const;
};

// Reads a font from the bytes of its file, uncompressed; throws
// std::runtime_error saying what is wrong with it.
PsfFont parsePsf(std::span<const std::uint8_t> bytes);
// Reads a font file, gzip-compressed (as Debian installs them) or not.
PsfFont readPsfFile(const std::string& path);

}  // namespace zandorix
