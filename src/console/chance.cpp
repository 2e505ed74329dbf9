// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/chance.hpp"

#include <bit>

namespace zandorix {
namespace {

constexpr std::uint32_t kStateMask = 0xFF'FFFF;
constexpr std::uint32_t kMultiplier = 0xFD'43FD;
constexpr std::uint32_t kIncrement = 0xC3'9EC3;

}  // namespace

void Chance::reseed(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto topWord = static_cast<std::uint32_t>(bits >> 48) & 0xFFFFU;
  const auto nextWord = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFU;
  state_ = ((topWord ^ nextWord) << 8) | (state_ & 0xFFU);
}

float Chance::next() {
  state_ = (kMultiplier * state_ + kIncrement) & kStateMask;
  return static_cast<float>(state_) / 16'777'216.0F;
}

}  // namespace zandorix
