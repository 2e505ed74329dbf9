// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/game_time.hpp"

namespace zandorix::pacing {

// The game paces its animations by how long drawing takes and by counting
// pauses, as it did on the PC. These two figures set that speed for the whole
// game, so every animation keeps its proportions.
//
// The spins draw three windows with no pause, two windows with 30 steps or one
// window with 30 steps more: a printed text costs 30/7 steps. With 7 and 30 units
// of 31 cycles (26 us), a step is 182 us and a three-window spin frame
// (21 texts) takes 16.4 ms, about one frame of a 60 Hz display.
inline constexpr TimerCycles kPacingUnit{31};
inline constexpr TimerCycles kCountingPauseStep = 7 * kPacingUnit;
inline constexpr TimerCycles kDrawingTimePerText = 30 * kPacingUnit;

// A keyboard poll that finds nothing lets a little time pass, as the polling
// loop of a waiting screen would. Polls in a row wait longer and longer (up to
// the cap) so that a screen waiting for a key costs no processor time, while a
// single poll between two sounds costs almost nothing.
inline constexpr TimerCycles kFirstIdlePoll{120};        // 0.1 ms
inline constexpr TimerCycles kLongestIdlePoll{59'659};   // 50 ms

}  // namespace zandorix::pacing
