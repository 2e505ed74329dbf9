// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/replay_link.hpp"

#include <array>
#include <cstdint>

#include "platform/web/page_fragment.hpp"

namespace zandorix {
namespace {

// Turns bytes into URL-safe base64 text and back, and reads a shared replay out of a link's
// fragment. Both directions pass bits through a small accumulator and share one alphabet, from
// which the decoding table is built at compile time, so the two cannot drift apart. Reading a
// replay finds the field, decodes it, then parses the resulting text.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each character's six bits; -1 outside the alphabet.
constexpr std::array<int, 256> kSixBits = [] {
  std::array<int, 256> bits{};
  bits.fill(-1);
  for (std::size_t index = 0; index < kAlphabet.size(); ++index) {
    bits[static_cast<unsigned char>(kAlphabet[index])] = static_cast<int>(index);
  }
  return bits;
}();

}  // namespace

std::string base64Url(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t held = 0;
  int heldBits = 0;
  for (const char byte : bytes) {
    held = (held << 8) | static_cast<unsigned char>(byte);
    heldBits += 8;
    while (heldBits >= 6) {
      heldBits -= 6;
      text += kAlphabet[(held >> heldBits) & 0x3F];
    }
  }
  // The two or four bits left over are filled with zeros on the right: "A" (0x41) gives Q for
  // 010000, then its last bits 01 become 010000, Q again, so "QQ".
  if (heldBits > 0) {
    text += kAlphabet[(held << (6 - heldBits)) & 0x3F];
  }
  return text;
}

std::optional<std::string> fromBase64Url(std::string_view text) {
  // Padding makes the length a multiple of four, and no more than two.
  const std::size_t unpadded = text.find_last_not_of('=') + 1;
  // Where the text is empty or all '=', npos + 1 wraps to 0; empty text thus decodes to no bytes
  // rather than failing.
  const std::size_t padding = text.size() - unpadded;
  if (padding > 0 && (padding > 2 || text.size() % 4 != 0)) {
    return std::nullopt;
  }
  text = text.substr(0, unpadded);
  // A last group of one character holds less than a byte.
  if (text.size() % 4 == 1) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t held = 0;
  int heldBits = 0;
  for (const char character : text) {
    const int bits = kSixBits[static_cast<unsigned char>(character)];
    if (bits < 0) {
      return std::nullopt;
    }
    held = (held << 6) | static_cast<std::uint32_t>(bits);
    heldBits += 6;
    // At most six bits are held over from before, so six more complete one byte at most and no
    // loop is needed.
    if (heldBits >= 8) {
      heldBits -= 8;
      bytes += static_cast<char>((held >> heldBits) & 0xFF);
    }
  }
  return bytes;
}

std::optional<Replay> replayOfFragment(std::string_view fragment) {
  const std::optional<std::string_view> field = fragmentField(fragment, kReplayField);
  if (!field) {
    return std::nullopt;
  }
  const std::optional<std::string> text = fromBase64Url(*field);
  if (!text) {
    throw ReplayError(std::string(kLinkReplayName) + ": the link is cut short or changed: not base64url");
  }
  return parseReplay(*text, kLinkReplayName);
}

}  // namespace zandorix
