// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>

namespace zandorix {

// The game's pseudo-random generator: a 24-bit linear congruential state that
// the reels reseed from the clock before every draw.
class Chance {
 public:
  static constexpr std::uint32_t kStartState = 0x05'0000;

  // Bits 8 to 23 of the state become the two top 16-bit words of the double
  // XORed together; bits 0 to 7 stay. Does not advance the generator.
  void reseed(double value);
  // The next value, 0 to 16,777,215 / 16,777,216.
  float next();

  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = kStartState;
};

}  // namespace zandorix
