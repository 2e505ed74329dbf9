// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Builds the text font into the program: for each code of code page 437 the
// glyph of its character from the first of the given 8 x 16 console fonts
// that has it, written out as a C++ table.
//
// Usage: vga_font_compiler OUTPUT.cpp FONT.psf[.gz]...

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "platform/pixels/psf_font.hpp"

namespace zandorix {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The console fonts carry the PC's right and left pointers (codes 16 and 17)
// only under the code points of the triangles they look like.
std::vector<char32_t> charactersOf(std::uint8_t code) {
  const char32_t character = cp437ToUnicode(code);
  if (character == U'\u25BA') {
    return {character, U'\u25B6'};
  }
  if (character == U'\u25C4') {
    return {character, U'\u25C0'};
  }
  return {character};
}

std::optional<std::span<const std::uint8_t>> glyphOf(std::uint8_t code, const std::vector<PsfFont>& fonts) {
  for (const char32_t character : charactersOf(code)) {
    for (const PsfFont& font : fonts) {
      if (const auto found = font.glyphOf.find(character); found != font.glyphOf.end()) {
        return font.glyph(found->second);
      }
    }
  }
  return std::nullopt;
}

int compile(const std::string& output, const std::vector<std::string>& fontPaths) {
  std::vector<PsfFont> fonts;
  for (const std::string& path : fontPaths) {
    fonts.push_back(readPsfFile(path));
    if (fonts.back().width != kGlyphWidth || fonts.back().height != kGlyphHeight) {
      std::fprintf(stderr, "vga_font_compiler: %s: the glyphs are %d x %d, not 8 x 16\n", path.c_str(),
                   fonts.back().width, fonts.back().height);
      return 1;
    }
  }
  // Written beside its place and moved there whole, so that a failed run
  // leaves no half table for the next build to take as made.
  const std::string unfinished = output + ".unfinished";
  std::ofstream out(unfinished);
  out << "// The glyphs of code page 437, made by vga_font_compiler from";
  for (const std::string& path : fontPaths) {
    out << ' ' << path.substr(path.find_last_of('/') + 1);
  }
  out << ".\n\n#include \"platform/pixels/vga_font.hpp\"\n\nnamespace zandorix {\n\n"
         "const std::array<Glyph, 256> kVgaFont = {{\n";
  for (int code = 0; code < 256; ++code) {
    const auto glyph = glyphOf(static_cast<std::uint8_t>(code), fonts);
    if (!glyph) {
      std::fprintf(stderr, "vga_font_compiler: no font given has a glyph for code %d (U+%04X)\n", code,
                   static_cast<unsigned>(cp437ToUnicode(static_cast<std::uint8_t>(code))));
      std::filesystem::remove(unfinished);
      return 1;
    }
    out << "    {{";
    for (const std::uint8_t line : *glyph) {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "0x%02X,", line);
      out << hex.data();
    }
    out << "}},  // " << code << '\n';
  }
  out << "}};\n\n}  // namespace zandorix\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "vga_font_compiler: cannot write %s\n", unfinished.c_str());
    std::filesystem::remove(unfinished);
    return 1;
  }
  std::filesystem::rename(unfinished, output);
  return 0;
}

}  // namespace
}  // namespace zandorix

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vga_font_compiler OUTPUT.cpp FONT.psf[.gz]...\n");
    return 2;
  }
  try {
    return zandorix::compile(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "vga_font_compiler: %s\n", fault.what());
    return 1;
  }
}
