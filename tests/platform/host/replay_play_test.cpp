// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Games played by random players, kept as replays and played back on
// front-ends that wake at other moments: the game's screens, its tones and
// its end are the same, and a replay cut short goes on live.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/host/replay.hpp"
#include "platform/host/replayed_game.hpp"

namespace zandorix::testing {
namespace {

void expectSameGame(const PlayedGame& played, const PlayedGame& replayed) {
  ASSERT_EQ(replayed.keyWaits.size(), played.keyWaits.size());
  for (std::size_t index = 0; index < played.keyWaits.size(); ++index) {
    SCOPED_TRACE("key wait " + std::to_string(index));
    EXPECT_EQ(replayed.keyWaits[index].time, played.keyWaits[index].time);
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        ASSERT_EQ(replayed.keyWaits[index].screen.at(row, column), played.keyWaits[index].screen.at(row, column))
            << "row " << row << ", column " << column;
      }
    }
  }
  EXPECT_EQ(replayed.tones, played.tones);
  EXPECT_EQ(replayed.silences, played.silences);
  EXPECT_EQ(replayed.exitStatus, played.exitStatus);
}

// Several seeds, so that games end every way: the player leaving, the
// farewell, a bust, Ctrl+C at a wait, in the drawing and in the bet's line.
TEST(ReplayedGame, ShowsAndSoundsWhatThePlayedGameDid) {
  int brokenOff = 0;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RandomPlayer player{.seed = seed, .waits = 30, .typesCtrlC = seed % 3 == 0};
    const PlayedGame played = playReplayedGame(player, nullptr, true);
    const Replay replay = parseReplay(played.kept, "kept");
    ASSERT_FALSE(replay.empty());
    // Another player, who types nothing, and wakes later than the first.
    const RandomPlayer watcher{.seed = seed + 1'000, .waits = 0, .mostLate = std::chrono::microseconds(9'000)};
    const PlayedGame replayed = playReplayedGame(watcher, &replay, true);
    expectSameGame(played, replayed);
    EXPECT_EQ(replayed.kept, replayHeaderLine() + "\n") << "a replay played back is not kept again";
    brokenOff += played.exitStatus == 130 ? 1 : 0;
  }
  EXPECT_GT(brokenOff, 0) << "no game was ended by Ctrl+C";
}

// What the player types while a replay plays is dropped: the replay is the
// game's.
TEST(ReplayedGame, KeysTypedWhileItPlaysChangeNothing) {
  for (std::uint64_t seed = 31; seed <= 34; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const PlayedGame played = playReplayedGame({.seed = seed, .waits = 24}, nullptr, true);
    const Replay replay = parseReplay(played.kept, "kept");
    // Answers the first waits of the replay, which has many more after them.
    const PlayedGame replayed = playReplayedGame({.seed = seed + 7, .waits = 3}, &replay, false);
    expectSameGame(played, replayed);
  }
}

// A replay cut short plays its part, then the game goes on live; what is
// kept of that game from the cut (its start given the replay's records)
// plays the whole of it back again.
TEST(ReplayedGame, CutShortGoesOnLiveAndIsKeptWhole) {
  for (std::uint64_t seed = 41; seed <= 46; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const PlayedGame played = playReplayedGame({.seed = seed, .waits = 20}, nullptr, true);
    Replay start = parseReplay(played.kept, "kept");
    start.resize(start.size() / 2);
    const PlayedGame resumed = playReplayedGame({.seed = seed + 100, .waits = 30}, &start, true);
    Replay whole = start;
    for (const ReplayRecord& record : parseReplay(resumed.kept, "resumed")) {
      whole.push_back(record);
    }
    ASSERT_GT(whole.size(), start.size()) << "nothing was played live after the replay";
    const PlayedGame replayed = playReplayedGame({.seed = seed + 200, .waits = 0}, &whole, false);
    expectSameGame(resumed, replayed);
  }
}

}  // namespace
}  // namespace zandorix::testing
