// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/platform.hpp"
#include "console/screen.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/paced_host.hpp"
#include "platform/host/replay.hpp"

namespace zandorix::testing {

// The end of a game whose player has no more keys for it.
inline constexpr int kPlayerLeft = 77;

// What a game showed and sounded, as far as the game itself decides it: the
// screen and the game's time at each wait for a key, every tone and
// silence, and its end.
struct PlayedGame {
  struct KeyWaitSeen {
    GameTime time;
    Screen screen;
  };
  std::vector<KeyWaitSeen> keyWaits;
  std::vector<ToneEvent> tones;
  std::vector<GameTime> silences;
  int exitStatus = -1;
  std::string kept;  // the replay kept of it (ReplayText), if asked for
};

// A front-end on a virtual clock whose sleeps wake up to `late` after the
// moment asked for, played by a random player who answers each wait for a
// key after a while (sometimes with wrong keys first, a key refused, keys
// typed ahead into the drawing) for `waits` waits, then leaves. With a
// replay, that is played first; the player types on regardless.
struct RandomPlayer {
  std::uint64_t seed = 1;
  int waits = 12;
  std::chrono::microseconds mostLate{3'000};
  bool typesCtrlC = false;  // now and then, anywhere
};

PlayedGame playReplayedGame(const RandomPlayer& player, const Replay* replay, bool keep);

}  // namespace zandorix::testing
