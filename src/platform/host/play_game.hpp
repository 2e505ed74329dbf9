// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <functional>
#include <string>

#include "console/machine.hpp"
#include "console/platform.hpp"
#include "platform/host/host_sound.hpp"
#include "platform/host/paced_host.hpp"

namespace zandorix {

// How a game ended, for its front-end to finish in its own way.
struct GameEnd {
  int exitStatus = 0;
  // For the player once the front-end has finished; empty for nothing. When
  // an error stopped the game, the error's own words.
  std::string message;
  bool failed = false;  // an error stopped the game (kExitAfterError)
};

// One run of `game` on any front-end: a machine of `host` (its time and
// console) and `speaker`, the host's waits doing the work of `sound` and
// ringing its bell (none: no sound's work, no bell but the front-end's own)
// while the game plays; the game's end, the host's (a terminal gone, a window
// closed) or an error's handed to `finish`, while the game's screen still
// stands for a last picture. Gives what `finish` gives: the exit status.
int playGame(PacedHost& host, SpeakerPort& speaker, HostSound* sound, const std::function<void(Machine&)>& game,
             const std::function<int(const GameEnd&)>& finish);

}  // namespace zandorix
