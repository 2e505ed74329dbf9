// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/psf_font.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace zandorix {
namespace {

constexpr std::array<std::uint8_t, 2> kPsf1Magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 4> kPsf2Magic = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::size_t kPsf2HeaderBytes = 32;
// In the Unicode tables: the start of the sequences of a glyph, which name
// characters made of several code points and so no single character, and the
// end of a glyph's entry.
constexpr char32_t kPsf1SequenceStart = 0xFFFE;
constexpr char32_t kPsf1EntryEnd = 0xFFFF;
constexpr std::uint8_t kPsf2SequenceStart = 0xFE;
constexpr std::uint8_t kPsf2EntryEnd = 0xFF;

// Reads forward through the bytes, refusing to go past their end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool atEnd() const { return offset_ >= bytes_.size(); }
  std::size_t offset() const { return offset_; }
  void seek(std::size_t offset) {
    need(offset, 0);
    offset_ = offset;
  }
  std::uint8_t byte() {
    need(offset_, 1);
    return bytes_[offset_++];
  }
  std::uint16_t little16() {
    const auto low = byte();
    return static_cast<std::uint16_t>(low | (byte() << 8U));
  }
  std::uint32_t little32() {
    const std::uint32_t low = little16();
    return low | (static_cast<std::uint32_t>(little16()) << 16U);
  }
  std::span<const std::uint8_t> take(std::size_t count) {
    need(offset_, count);
    const auto taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
  }

 private:
  void need(std::size_t from, std::size_t count) const {
    if (from > bytes_.size() || count > bytes_.size() - from) {
      throw std::runtime_error("the font file ends too soon");
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// One character of UTF-8; an entry's bytes that are no character are refused.
char32_t readUtf8(ByteReader& reader, std::uint8_t first) {
  int following = 0;
  char32_t character = first;
  if (first >= 0xF0 && first < 0xF8) {
    following = 3;
    character = first & 0x07U;
  } else if (first >= 0xE0) {
    following = 2;
    character = first & 0x0FU;
  } else if (first >= 0xC0) {
    following = 1;
    character = first & 0x1FU;
  } else if (first >= 0x80) {
    throw std::runtime_error("the font's Unicode table holds a byte that is no UTF-8");
  }
  for (int i = 0; i < following; ++i) {
    const auto next = reader.byte();
    if ((next & 0xC0U) != 0x80U) {
      throw std::runtime_error("the font's Unicode table holds a byte that is no UTF-8");
    }
    character = (character << 6U) | (next & 0x3FU);
  }
  return character;
}

void readPsf1Table(ByteReader& reader, int glyphs, PsfFont& font) {
  for (int glyph = 0; glyph < glyphs; ++glyph) {
    bool inSequences = false;
    for (char32_t value = reader.little16(); value != kPsf1EntryEnd; value = reader.little16()) {
      inSequences = inSequences || value == kPsf1SequenceStart;
      if (!inSequences) {
        font.glyphOf.try_emplace(value, glyph);
      }
    }
  }
}

void readPsf2Table(ByteReader& reader, int glyphs, PsfFont& font) {
  for (int glyph = 0; glyph < glyphs; ++glyph) {
    bool inSequences = false;
    for (std::uint8_t first = reader.byte(); first != kPsf2EntryEnd; first = reader.byte()) {
      if (first == kPsf2SequenceStart) {
        inSequences = true;
        continue;
      }
      const char32_t character = readUtf8(reader, first);
      if (!inSequences) {
        font.glyphOf.try_emplace(character, glyph);
      }
    }
  }
}

}  // namespace

std::span<const std::uint8_t> PsfFont::glyph(int index) const {
  const auto size = static_cast<std::size_t>(bytesPerGlyph);
  return std::span(glyphBits).subspan(static_cast<std::size_t>(index) * size, size);
}

PsfFont parsePsf(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  PsfFont font;
  int glyphs = 0;
  bool hasTable = false;
  bool psf1 = false;
  if (bytes.size() >= kPsf1Magic.size() && bytes[0] == kPsf1Magic[0] && bytes[1] == kPsf1Magic[1]) {
    psf1 = true;
    reader.seek(kPsf1Magic.size());
    const auto mode = reader.byte();
    font.width = 8;
    font.height = reader.byte();
    font.bytesPerGlyph = font.height;
    glyphs = (mode & kPsf1Has512) != 0 ? 512 : 256;
    hasTable = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
  } else if (bytes.size() >= kPsf2HeaderBytes && std::equal(kPsf2Magic.begin(), kPsf2Magic.end(), bytes.begin())) {
    reader.seek(kPsf2Magic.size());
    reader.little32();  // the version, 0 in every font so far
    const auto headerBytes = reader.little32();
    const auto flags = reader.little32();
    const auto count = reader.little32();
    const auto bytesPerGlyph = reader.little32();
    const auto height = reader.little32();
    const auto width = reader.little32();
    if (count == 0 || count > 65536 || height == 0 || height > 64 || width == 0 || width > 64 ||
        bytesPerGlyph != height * ((width + 7) / 8)) {
      throw std::runtime_error("the font's header gives sizes no font has");
    }
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.bytesPerGlyph = static_cast<int>(bytesPerGlyph);
    glyphs = static_cast<int>(count);
    hasTable = (flags & kPsf2HasTable) != 0;
    reader.seek(headerBytes);
  } else {
    throw std::runtime_error("this is no PSF console font");
  }
  if (font.height == 0) {
    throw std::runtime_error("the font's glyphs have no height");
  }
  const auto glyphBits = reader.take(static_cast<std::size_t>(glyphs) * static_cast<std::size_t>(font.bytesPerGlyph));
  font.glyphBits.assign(glyphBits.begin(), glyphBits.end());
  if (!hasTable) {
    throw std::runtime_error("the font has no Unicode table, so its glyphs cannot be told apart");
  }
  if (psf1) {
    readPsf1Table(reader, glyphs, font);
  } else {
    readPsf2Table(reader, glyphs, font);
  }
  return font;
}

PsfFont readPsfFile(const std::string& path) {
  // gzread passes a file that is not compressed through as it stands.
  const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "rb"), &gzclose);
  if (!file) {
    throw std::runtime_error(path + ": cannot open the font file");
  }
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 65536> chunk{};
  for (;;) {
    const int read = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
    if (read < 0) {
      throw std::runtime_error(path + ": cannot read the font file");
    }
    if (read == 0) {
      break;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + read);
  }
  try {
    return parsePsf(bytes);
  } catch (const std::runtime_error& fault) {
    throw std::runtime_error(path + ": " + fault.what());
  }
}

}  // namespace zandorix
