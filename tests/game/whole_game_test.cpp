// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// Whole games from the title to each end that a play can reach. The clock
// stands still while the reels of a play stop; its reading for each play is
// chosen by drawing ahead with the game's own generator, so the test knows
// every play before the game starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/chance.hpp"
#include "console/clock.hpp"
#include "console/key_wait.hpp"
#include "game/run_game.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/conversation.hpp"
#include "support/screen_expect.hpp"

namespace zandorix {
namespace {

using testing::cellsAre;
using testing::codesAre;
using testing::Conversation;
using testing::keys;
using testing::Reply;

// A time of day that stands still, for the generator's look-ahead.
class StoppedTime final : public TimeSource {
 public:
  explicit StoppedTime(TimeOfDay time) : time_(time) {}
  GameTime now() const override { return {}; }
  void waitUntil(GameTime /*deadline*/) override {}
  void waitForKey(GameTime /*deadline*/) override {}
  TimeOfDay timeOfDay() override { return time_; }

 private:
  TimeOfDay time_;
};

TimeOfDay timeOfDayAt(int hundredths) {
  return {hundredths / 360'000, hundredths / 6'000 % 60, hundredths / 100 % 60, hundredths % 100};
}

struct Play {
  TimeOfDay clockReading;  // stands still while the reels stop
  std::array<int, 3> symbols;
  int bet;
  int bankrollBefore;
  int winnings;  // 0 after a loss
  int bankrollAfter;
};

constexpr int kStartingBankroll = 5000;
constexpr int kSmallestBet = 10;
constexpr int kLargestBet = 500;
// Enough of the day to find every pattern the generator can give next.
constexpr int kReadingsSearched = 200'000;

// What the pay table on the cabinet pays: the first line that matches.
int winningsOf(const std::array<int, 3>& reels, int bet) {
  if (reels[0] == reels[1] && reels[1] == reels[2]) {
    return 10 * bet;
  }
  if (reels[0] == reels[2]) {
    return 5 * bet;
  }
  if (reels[0] == reels[1] || reels[1] == reels[2]) {
    return 2 * bet;
  }
  return 0;
}

// The three reels as the game stops them with the clock at `reading`.
std::array<int, 3> stopReels(Chance& chance, TimeOfDay reading) {
  StoppedTime time(reading);
  const Clock clock(time);
  std::array<int, 3> symbols{};
  for (int& symbol : symbols) {
    chance.reseed(static_cast<double>(clock.secondsSinceMidnight()));
    symbol = static_cast<int>(chance.next() * 7.0F) + 1;
  }
  return symbols;
}

// The first clock reading from midnight on whose play wins (or loses).
std::optional<TimeOfDay> firstReadingThat(const Chance& chance, bool wins) {
  for (int hundredths = 0; hundredths < kReadingsSearched; ++hundredths) {
    Chance ahead = chance;
    if ((winningsOf(stopReels(ahead, timeOfDayAt(hundredths)), 1) > 0) == wins) {
      return timeOfDayAt(hundredths);
    }
  }
  return std::nullopt;
}

enum class GameEnd { bust, breaksTheBank };

// The plays of a game steered to its end: each play stops the reels at a
// clock reading chosen to win (towards the bank) or lose (towards bust),
// betting as much as allowed. Where the generator offers no such reading,
// the play goes the other way on the smallest bet.
std::vector<Play> planGame(GameEnd end, int limit) {
  Chance chance;
  std::vector<Play> plays;
  int bankroll = kStartingBankroll;
  const bool wanted = end == GameEnd::breaksTheBank;
  while (plays.size() < 40) {
    Play play{};
    play.bankrollBefore = bankroll;
    play.bet = std::min(kLargestBet, bankroll);
    std::optional<TimeOfDay> reading = firstReadingThat(chance, wanted);
    if (!reading) {
      reading = firstReadingThat(chance, !wanted);
      play.bet = kSmallestBet;
    }
    if (!reading) {
      ADD_FAILURE() << "no clock reading lets play " << plays.size() + 1 << " win or lose";
      return {};
    }
    play.clockReading = *reading;
    play.symbols = stopReels(chance, *reading);
    play.winnings = winningsOf(play.symbols, play.bet);
    bankroll += play.winnings > 0 ? play.winnings : -play.bet;
    play.bankrollAfter = bankroll;
    plays.push_back(play);
    if ((play.winnings > 0 && bankroll >= limit) || bankroll <= 0) {
      return plays;
    }
  }
  ADD_FAILURE() << "the game does not end in 40 plays";
  return {};
}

std::string money(int dollars) {
  char field[16];
  if (dollars >= 1000) {
    std::snprintf(field, sizeof field, "%2d,%03d", dollars / 1000, dollars % 1000);
  } else {
    std::snprintf(field, sizeof field, "%6d", dollars);
  }
  return std::string("$") + field;
}

struct FruitFace {
  const char* text;
  int colour;
};
constexpr std::array<FruitFace, 6> kFruitFaces = {{{" * APPLE * ", 12},
                                                   {" * LIMES * ", 2},
                                                   {"  COCONUT  ", 6},
                                                   {" * GRAPE * ", 10},
                                                   {" * PLUMS * ", 13},
                                                   {" * LEMON * ", 14}}};
constexpr std::array<int, 3> kWindowColumns = {18, 34, 50};
constexpr int kBar = 7;

void expectFaces(const Screen& screen, const Play& play) {
  for (std::size_t reel = 0; reel < 3; ++reel) {
    const int column = kWindowColumns[reel];
    const int symbol = play.symbols[reel];
    if (symbol == kBar) {
      EXPECT_TRUE(cellsAre(screen, 8, column + 4, "B A R", {27, 0})) << "reel " << reel + 1;
    } else {
      const FruitFace& face = kFruitFaces[static_cast<std::size_t>(symbol - 1)];
      EXPECT_TRUE(cellsAre(screen, 7, column + 1, face.text, {face.colour, 0})) << "reel " << reel + 1;
    }
  }
}

void expectWinner(const Screen& screen, bool shown) {
  for (const int column : {15, 61}) {
    EXPECT_EQ(codesAre(screen, 20, column, "WINNER"), shown) << "column " << column;
  }
}

std::vector<Reply> openingReplies(const char* limitKey) {
  return {
      {"the title", keys("S"),
       [](const HeadlessHost& h) { EXPECT_TRUE(codesAre(h.screen(), 18, 31, "V E R S I O N    1 . O")); }},
      {"the shareware notice", keys("k")},
      {"the limit selection", keys(limitKey),
       [](const HeadlessHost& h) { EXPECT_TRUE(codesAre(h.screen(), 6, 28, "S E T    T H E    L I M I T")); }},
      {"the first welcome message", keys("k")},
      {"the second welcome message", keys("k")},
      {"the question", keys("Y"),
       [](const HeadlessHost& h) { EXPECT_TRUE(codesAre(h.screen(), 20, 25, "     ARE YOU READY TO PLAY     ")); }},
  };
}

void addPlayReplies(std::vector<Reply>& replies, HeadlessHost& headless, const Play& play, std::size_t number) {
  const std::string name = "play " + std::to_string(number) + ": ";
  replies.push_back(
      {name + "the bet entry", keys(std::to_string(play.bet) + "\r"), [&headless, play](const HeadlessHost& h) {
         headless.stopClockAt(play.clockReading);
         EXPECT_TRUE(cellsAre(h.screen(), 20, 25, "  IT IS TIME TO MAKE YOUR BET  ", {0, 7}));
         // The last play's WINNER display is gone.
         expectWinner(h.screen(), false);
       }});
  replies.push_back({name + "play or quit", keys("P"), [play](const HeadlessHost& h) {
                       EXPECT_TRUE(cellsAre(h.screen(), 20, 25, "      YOUR CURRENT BET IS      ", {0, 7}));
                       EXPECT_TRUE(codesAre(h.screen(), 22, 40, std::to_string(play.bet) + " "));
                     }});
  replies.push_back({name + "the results", keys("k"), [play](const HeadlessHost& h) {
                       expectFaces(h.screen(), play);
                       expectWinner(h.screen(), play.winnings > 0);
                       EXPECT_TRUE(codesAre(h.screen(), 20, 25, "  YOUR BANKROLL WAS:  " + money(play.bankrollBefore)));
                       EXPECT_TRUE(codesAre(h.screen(), 21, 25,
                                            play.winnings > 0 ? "  YOUR WINNINGS ARE:  " + money(play.winnings)
                                                              : "  YOUR LOSES WERE:    " + money(play.bet)));
                       EXPECT_TRUE(codesAre(h.screen(), 22, 25, "  YOUR NEW BANKROLL:  " + money(play.bankrollAfter)));
                     }});
}

// What each wait of the game answers, by the name of its reply (less the
// play's number): the keys of each choice as the game compares them.
struct WaitAnswers {
  std::string_view waitingAt;
  KeyWait answers;
};
const KeyWait kAnyKey{};
const std::array<WaitAnswers, 14> kWaitAnswers = {{
    {"the title", {KeyWaitKind::choice, {"I", "S"}}},
    {"the shareware notice", kAnyKey},
    {"the instructions", kAnyKey},
    {"the limit selection", {KeyWaitKind::choice, {"A", "B", "C"}}},
    {"the first welcome message", kAnyKey},
    {"the second welcome message", kAnyKey},
    {"the question", {KeyWaitKind::choice, {"Y", "y", "N", "n"}}},
    {"the bet entry", {KeyWaitKind::lineEntry, {}}},
    {"the refused bet", kAnyKey},
    {"play or quit", {KeyWaitKind::choice, {"P", "p", "Q", "q"}}},
    {"the results", kAnyKey},
    {"the bust screen", kAnyKey},
    {"the break-the-bank screen", kAnyKey},
    {"the farewell", kAnyKey},
}};

// Each reply answers one wait, and the game told that wait's keys before it.
void expectWaitsAnswer(const HeadlessHost& headless, const std::vector<Reply>& replies) {
  const auto& told = headless.keyWaits();
  ASSERT_EQ(told.size(), replies.size());
  for (std::size_t index = 0; index < replies.size(); ++index) {
    std::string_view name = replies[index].waitingAt;
    if (const auto colon = name.find(": "); colon != std::string_view::npos) {
      name.remove_prefix(colon + 2);
    }
    const auto entry = std::find_if(kWaitAnswers.begin(), kWaitAnswers.end(),
                                    [name](const WaitAnswers& wait) { return wait.waitingAt == name; });
    ASSERT_NE(entry, kWaitAnswers.end()) << "no answers listed for " << name;
    EXPECT_EQ(told[index].wait, entry->answers) << "waiting at " << replies[index].waitingAt;
  }
}

void playWholeGame(GameEnd end, const char* limitKey, int limit) {
  const std::vector<Play> plays = planGame(end, limit);
  ASSERT_FALSE(plays.empty());
  ::testing::Test::RecordProperty("plays", static_cast<int>(plays.size()));
  HeadlessHost headless;

  std::vector<Reply> replies = openingReplies(limitKey);
  for (std::size_t play = 0; play < plays.size(); ++play) {
    addPlayReplies(replies, headless, plays[play], play + 1);
  }
  if (end == GameEnd::bust) {
    replies.push_back({"the bust screen", keys("k"), [](const HeadlessHost& h) {
                         EXPECT_TRUE(codesAre(h.screen(), 6, 22, "S O R R Y    Z A N D O R I X     W O N"));
                       }});
  } else {
    replies.push_back({"the break-the-bank screen", keys("k"), [](const HeadlessHost& h) {
                         EXPECT_TRUE(codesAre(h.screen(), 11, 26, "C O N G R A T U L A T I O N S"));
                       }});
  }
  replies.push_back({"the farewell", keys("k"), [](const HeadlessHost& h) {
                       EXPECT_TRUE(codesAre(h.screen(), 22, 28, "HIT ANY KEY TO RETURN TO DOS"));
                     }});

  Conversation conversation(headless, replies);
  const auto programEnd = headless.run([](Machine& machine) { runGame(machine); });
  ASSERT_TRUE(programEnd.has_value());
  EXPECT_EQ(programEnd->exitStatus, 0);
  EXPECT_TRUE(conversation.finished()) << conversation.repliesGiven() << " of " << replies.size() << " replies";
  expectWaitsAnswer(headless, replies);
}

TEST(WholeGame, FromTheTitleToBust) {
  playWholeGame(GameEnd::bust, "C", 50000);
}

TEST(WholeGame, FromTheTitleToBreakingTheBank) {
  playWholeGame(GameEnd::breaksTheBank, "A", 15000);
}

// The waits the whole games above do not reach: the instructions, keys that
// a choice does not take (each answered, and the wait told again), a refused
// bet, the lower case, and quitting.
TEST(WholeGame, ThroughWrongKeysARefusedBetAndQuittingEachWaitTellsWhatItAnswers) {
  HeadlessHost headless;
  const std::vector<Reply> replies = {
      {"the title", keys("s")},
      {"the title", keys("I")},
      {"the shareware notice", keys("k")},
      {"the instructions", keys("k")},
      {"the limit selection", keys("a")},
      {"the limit selection", keys("B")},
      {"the first welcome message", keys("k")},
      {"the second welcome message", keys("k")},
      {"the question", keys("x")},
      {"the question", keys("y")},
      {"the bet entry", keys("5\r")},
      {"the refused bet", keys("k")},
      {"the bet entry", keys("100\r")},
      {"play or quit", keys("x")},
      {"play or quit", keys("q")},
      {"the farewell", keys("k"),
       [](const HeadlessHost& h) { EXPECT_TRUE(codesAre(h.screen(), 22, 28, "HIT ANY KEY TO RETURN TO DOS")); }},
  };
  Conversation conversation(headless, replies);
  const auto programEnd = headless.run([](Machine& machine) { runGame(machine); });
  ASSERT_TRUE(programEnd.has_value());
  EXPECT_TRUE(conversation.finished()) << conversation.repliesGiven() << " of " << replies.size() << " replies";
  expectWaitsAnswer(headless, replies);
}

}  // namespace
}  // namespace zandorix
