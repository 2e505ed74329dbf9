// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.hpp"

namespace zandorix {
namespace {

constexpr int kInputs = 4'000;
constexpr std::size_t kLongestInput = 48;

// Bytes that a terminal sends and line noise mixes in: the starts and the
// middles of escape sequences, UTF-8 lead and continuation bytes, control
// codes, and any byte at all.
std::string randomBytes(std::mt19937& random) {
  static constexpr std::array<char, 24> kLikely = {'\x1b', '\x1b', '\x1b', '[',    'O',    '[',    '1',    '5',
                                                   ';',    '~',    'A',    'H',    'P',    'a',    '\x7f', '\0',
                                                   '\r',   '\xc3', '\xe2', '\xf0', '\x80', '\x96', '\xbf', ' '};
  std::uniform_int_distribution<std::size_t> length(0, kLongestInput);
  std::uniform_int_distribution<std::size_t> pick(0, kLikely.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::bernoulli_distribution likely(0.8);
  std::string bytes(length(random), '\0');
  for (char& byte : bytes) {
    byte = likely(random) ? kLikely[pick(random)] : static_cast<char>(anyByte(random));
  }
  return bytes;
}

std::vector<TypedInput> decodeWhole(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<TypedInput> decoded;
  decoder.feed(bytes, decoded);
  decoder.flush(decoded);
  EXPECT_FALSE(decoder.pending());
  return decoded;
}

// Feeds `bytes` to a decoder in reads of random lengths, each read ended by
// the escape delay (a flush) with the chance given, and flushes at the end.
std::vector<TypedInput> decodeInRandomReads(std::string_view bytes, std::mt19937& random, double flushChance) {
  KeyDecoder decoder;
  std::vector<TypedInput> decoded;
  std::size_t next = 0;
  while (next < bytes.size()) {
    const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, bytes.size() - next)(random);
    decoder.feed(bytes.substr(next, piece), decoded);
    next += piece;
    if (std::bernoulli_distribution(flushChance)(random)) {
      decoder.flush(decoded);
      EXPECT_FALSE(decoder.pending());
    }
  }
  decoder.flush(decoded);
  EXPECT_FALSE(decoder.pending());
  return decoded;
}

// The bytes of one key may come in several reads: as long as they come
// within the escape delay, how they are split changes nothing.
TEST(KeyDecoderOnRandomBytes, DecodesTheSameHoweverTheReadsSplitThem) {
  std::mt19937 random(20'261'223);
  for (int input = 0; input < kInputs; ++input) {
    const std::string bytes = randomBytes(random);
    EXPECT_EQ(decodeInRandomReads(bytes, random, 0.0), decodeWhole(bytes)) << ::testing::PrintToString(bytes);
  }
}

// Every key or refusal takes at least one byte, and a flush leaves nothing
// waiting, wherever it falls.
TEST(KeyDecoderOnRandomBytes, TakesEveryByteWhereverTheEscapeDelayEndsARead) {
  std::mt19937 random(1'193'180);
  for (int input = 0; input < kInputs; ++input) {
    const std::string bytes = randomBytes(random);
    const std::vector<TypedInput> decoded = decodeInRandomReads(bytes, random, 0.5);
    EXPECT_LE(decoded.size(), bytes.size()) << ::testing::PrintToString(bytes);
    EXPECT_EQ(decoded.empty(), bytes.empty()) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace zandorix
