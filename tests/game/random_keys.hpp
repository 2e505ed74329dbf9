// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/keystroke.hpp"
#include "screen_reading.hpp"

namespace zandorix::testing {

using KeyRandom = std::mt19937_64;
using Keys = std::vector<Keystroke>;

// A key of any kind a player can press: printable characters, code page 437
// characters above 127, Enter, Esc, Backspace, Tab, Ctrl letters and
// extended keys.
Keystroke anyKey(KeyRandom& random);

// What the player knows when betting: the last bankroll shown, and the
// largest bet the player cares to make.
struct Purse {
  double bankroll;
  int largestBet;
};

// What a player types at a wait, weighted toward the keys that screen
// answers: the answer mostly, sometimes after wrong keys, sometimes wrong
// keys alone.
Keys replyTo(WaitingAt wait, Purse purse, KeyRandom& random);

// A paste: `keys` followed by more random keys, more in all than the
// type-ahead queue holds.
Keys pasted(Keys keys, KeyRandom& random);

// The keys as a player would read them: "5", "Enter", "Left", "Ctrl+C".
std::string describe(const Keys& keys);

}  // namespace zandorix::testing
