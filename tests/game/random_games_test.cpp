// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Whole games played by a player who presses random keys, mostly the ones
// each screen answers, now and then pasting more keys than the type-ahead
// holds. Every seed plays the same game each time; a failure names its seed,
// and ZANDORIX_RANDOM_GAME_SEED=<seed> with the filter
// RandomGame.OfOneSeedWithItsTrace plays that game alone and prints every key
// wait and what was typed there.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "random_game.hpp"

namespace zandorix::testing {
namespace {

// The sanitizers make a game about ten times slower; they play a tenth of
// the games, from the same seeds on.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kGames = 1'000;
#else
constexpr int kGames = 10'000;
#endif
// Run as CTest cases of their own, so they share the processors.
constexpr int kGroups = 20;
constexpr int kGamesPerGroup = kGames / kGroups;
// Seeds apart from those of the groups, to tell what the player reaches.
constexpr std::uint64_t kSeedsOfTheSurvey = 1'000'000;
constexpr int kGamesOfTheSurvey = 200;

struct Tally {
  int farewells = 0;
  int breaks = 0;
  int stillPlaying = 0;
  int busts = 0;
  int banksBroken = 0;
  int longBetLines = 0;
  int scrolls = 0;
  int plays = 0;
};

void count(Tally& tally, const RandomGameReport& report) {
  tally.farewells += report.end == RandomGameEnd::farewell ? 1 : 0;
  tally.breaks += report.end == RandomGameEnd::breakInBetLine ? 1 : 0;
  tally.stillPlaying += report.end == RandomGameEnd::stillPlaying ? 1 : 0;
  tally.busts += report.bust ? 1 : 0;
  tally.banksBroken += report.bankBroken ? 1 : 0;
  tally.longBetLines += report.longBetLine ? 1 : 0;
  tally.scrolls += report.scrolled ? 1 : 0;
  tally.plays += report.plays;
}

std::string faultsOf(std::uint64_t seed, const RandomGameReport& report) {
  std::string text = "seed " + std::to_string(seed) + ":";
  for (const std::string& fault : report.faults) {
    text += "\n  " + fault;
  }
  return text + "\n  rerun it alone: ZANDORIX_RANDOM_GAME_SEED=" + std::to_string(seed) +
         " <build>/tests/game/random_game_tests --gtest_filter=RandomGame.OfOneSeedWithItsTrace";
}

Tally playGames(std::uint64_t first, int games) {
  Tally tally;
  for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(games); ++seed) {
    const RandomGameReport report = playRandomGame(seed);
    if (!report.faults.empty()) {
      ADD_FAILURE() << faultsOf(seed, report);
    }
    count(tally, report);
  }
  std::cout << games << " games, " << tally.plays << " plays: " << tally.farewells << " to the farewell ("
            << tally.busts << " bust, " << tally.banksBroken << " breaking the bank), " << tally.breaks
            << " by Ctrl+C, " << tally.stillPlaying << " still playing; " << tally.longBetLines
            << " with long bet lines, " << tally.scrolls << " scrolled\n";
  return tally;
}

class RandomGames : public ::testing::TestWithParam<int> {};

TEST_P(RandomGames, KeepTheBankrollTheScreenAndTheSoundInOrder) {
  playGames(static_cast<std::uint64_t>(GetParam()) * kGamesPerGroup, kGamesPerGroup);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGames, ::testing::Range(0, kGroups),
                         [](const ::testing::TestParamInfo<int>& group) {
                           const int first = group.param * kGamesPerGroup;
                           return "From" + std::to_string(first) + "To" + std::to_string(first + kGamesPerGroup - 1);
                         });

// The player keeps testing what it was made to test: 200 games of seeds of
// their own reach every kind of end, long bet lines and a scrolled screen.
TEST(RandomGame, ReachEveryEndInTwoHundredGames) {
  const Tally tally = playGames(kSeedsOfTheSurvey, kGamesOfTheSurvey);
  EXPECT_GT(tally.farewells, 0);
  EXPECT_GT(tally.busts, 0);
  EXPECT_GT(tally.banksBroken, 0);
  EXPECT_GT(tally.breaks, 0);
  EXPECT_GT(tally.stillPlaying, 0);
  EXPECT_GT(tally.longBetLines, 0);
  EXPECT_GT(tally.scrolls, 0);
}

TEST(RandomGame, OfOneSeedWithItsTrace) {
  const char* chosen = std::getenv("ZANDORIX_RANDOM_GAME_SEED");
  const std::uint64_t seed = chosen != nullptr ? std::strtoull(chosen, nullptr, 10) : 0;
  const RandomGameReport report = playRandomGame(seed, true);
  if (chosen != nullptr) {
    std::cout << report.trace;
  }
  EXPECT_TRUE(report.faults.empty()) << faultsOf(seed, report);
}

}  // namespace
}  // namespace zandorix::testing
