// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/json_string.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zandorix {
namespace {

constexpr std::string_view kReplacement = "\\ufffd";

bool continuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts `bytes`, or 0 where there is none.
std::size_t sequenceLength(std::string_view bytes) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t lowest = 0;
  char32_t value = 0;
  if (first >= 0xC2U && first <= 0xDFU) {
    length = 2;
    lowest = 0x80;
    value = first & 0x1FU;
  } else if (first >= 0xE0U && first <= 0xEFU) {
    length = 3;
    lowest = 0x800;
    value = first & 0x0FU;
  } else if (first >= 0xF0U && first <= 0xF4U) {
    length = 4;
    lowest = 0x10000;
    value = first & 0x07U;
  } else {
    return 0;
  }
  if (bytes.size() < length) {
    return 0;
  }
  for (std::size_t index = 1; index < length; ++index) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    if (!continuation(byte)) {
      return 0;
    }
    value = (value << 6U) | (byte & 0x3FU);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < lowest || surrogate || value > 0x10FFFF) {
    return 0;
  }
  return length;
}

void appendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += "\\u00";
  out += kHex[static_cast<std::size_t>(byte >> 4U)];
  out += kHex[static_cast<std::size_t>(byte & 0x0FU)];
}

}  // namespace

std::string jsonString(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4 + 2);
  out += '"';
  for (std::size_t index = 0; index < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    if (byte < 0x80U) {
      if (byte < 0x20U || byte == 0x7FU || byte == '"' || byte == '\\') {
        appendEscaped(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++index;
      continue;
    }
    const std::size_t length = sequenceLength(bytes.substr(index));
    if (length == 0) {
      out += kReplacement;
      ++index;
      continue;
    }
    out += bytes.substr(index, length);
    index += length;
  }
  out += '"';
  return out;
}

}  // namespace zandorix
