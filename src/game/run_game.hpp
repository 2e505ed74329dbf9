// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/machine.hpp"
#include "game/game.hpp"

namespace zandorix {

// The whole game, from start-up to one of its ends; the program ends inside
// it by throwing ProgramEnd, so it never returns.
[[noreturn]] void runGame(Machine& machine);

// One play once the player chose to play the bet: the lever, the three
// reels spun and stopped one after another, and the results.
void playTheReels(Game& game);

// Polls the keyboard into keyBuffer until a key comes; the key is dropped.
void waitAnyKey(Game& game);

// The title's S or I, and the limit's A, B or C (main module).
void titleKeyLoop(Game& game);
void limitKeyLoop(Game& game);

// The farewell label: the farewell screen, then the end of the program with
// status 0. Every end path of the game comes here.
[[noreturn]] void goToFarewell(Game& game);

}  // namespace zandorix
