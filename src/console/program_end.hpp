// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

namespace zandorix {

// Ends the program from wherever the game is. It is thrown, never returned,
// and caught only where the program (or a test) runs the game: nothing of the
// game catches it, so nothing runs or draws between the throw and the exit.
struct ProgramEnd {
  int exitStatus = 0;
  // For the user once the terminal is restored (empty after the farewell).
  std::string message;
};

inline constexpr int kExitAfterFarewell = 0;
inline constexpr int kExitAfterBreak = 130;  // as a shell reports SIGINT
inline constexpr int kExitAfterError = 1;

}  // namespace zandorix
