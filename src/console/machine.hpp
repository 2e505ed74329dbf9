// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/chance.hpp"
#include "console/clock.hpp"
#include "console/console.hpp"
#include "console/platform.hpp"
#include "console/speaker.hpp"

namespace zandorix {

// The services the game runs on, built over one platform and handed to the
// game as one object: there are no globals, so two games can run side by side.
class Machine {
 public:
  explicit Machine(Platform platform);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // A counting pause: `counter` counts from 1 until it exceeds `steps`, and
  // each step takes the game's fixed step time. Tones sound on meanwhile.
  void countingPause(float& counter, int steps);

  TimeSource& time;
  Console console;
  Speaker speaker;
  Clock clock;
  Chance chance;
};

}  // namespace zandorix
