// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/chance.hpp"

#include <cstring>

namespace zandorix {
namespace {

constexpr std::uint32_t kStateMask = 0xFF'FFFF;
constexpr std::uint32_t kMultiplier = 0xFD'43FD;
constexpr std::uint32_t kIncrement = 0xC3'9EC3;

}  // namespace

void Chance::reseed(double value) {
  // The bits of the double, copied rather than bit_cast: the web page's
  // standard library has no bit_cast.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto topWord = static_cast<std::uint32_t>(bits >> 48) & 0xFFFFU;
  const auto nextWord = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFU;
  state_ = ((topWord ^ nextWord) << 8) | (state_ & 0xFFU);
}

float Chance::next() {
  state_ = (kMultiplier * state_ + kIncrement) & kStateMask;
  return static_cast<float>(state_) / 16'777'216.0F;
}

}  // namespace zandorix
