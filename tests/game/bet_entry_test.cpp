// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/bet_entry.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cabinet_setup.hpp"
#include "platform/headless/headless_host.hpp"
#include "snapshot_host.hpp"
#include "support/case_name.hpp"
#include "support/conversation.hpp"
#include "support/screen_expect.hpp"

namespace zandorix {
namespace {

using testing::cellsAre;
using testing::codesAre;
using testing::Conversation;
using testing::keys;
using testing::Reply;
using testing::run;

void expectBetPanel(const Screen& screen) {
  EXPECT_TRUE(cellsAre(screen, 20, 25, "  IT IS TIME TO MAKE YOUR BET  ", {0, 7}));
  EXPECT_TRUE(cellsAre(screen, 21, 25, "  EVEN DOLLARS  $10  TO  $500  ", {0, 7}));
  EXPECT_TRUE(cellsAre(screen, 22, 25, "    HIT ENTER KEY:             ", {0, 7}));
}

void expectRefusal(const Screen& screen, const std::string& message) {
  EXPECT_TRUE(cellsAre(screen, 20, 25, "     THE BET THAT YOU MADE     ", {0, 7}));
  EXPECT_TRUE(cellsAre(screen, 21, 25, message, {0, 7}));
  EXPECT_TRUE(cellsAre(screen, 22, 25, "           TRY AGAIN           ", {20, 7}));
  EXPECT_TRUE(cellsAre(screen, 22, 72, "HIT ANY", {16, 7}));
  EXPECT_TRUE(cellsAre(screen, 23, 72, "* KEY *", {16, 7}));
}

void expectAcceptedBet(const Screen& screen, const std::string& shownBet) {
  EXPECT_TRUE(cellsAre(screen, 20, 25, "      YOUR CURRENT BET IS      ", {0, 7}));
  EXPECT_TRUE(cellsAre(screen, 21, 25, run(31, ' '), {0, 7}));
  // The line of the dollar sign covers the whole panel row, the typed line
  // included; the number is printed over it from column 39.
  EXPECT_TRUE(cellsAre(screen, 22, 25, "             $", {4, 7}));
  EXPECT_TRUE(cellsAre(screen, 22, 39, shownBet, {4, 7}));
  const int afterNumber = 39 + static_cast<int>(shownBet.size());
  EXPECT_TRUE(cellsAre(screen, 22, afterNumber, run(56 - afterNumber, ' '), {4, 7}));
  EXPECT_TRUE(cellsAre(screen, 22, 71, "P = PLAY", {4, 7}));
  EXPECT_TRUE(cellsAre(screen, 23, 71, "Q = QUIT", {0, 7}));
}

class BetEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::setUpCabinet(game);
    markWinnerCompartments();
  }

  // Something for the blanking of the WINNER display to remove.
  void markWinnerCompartments() {
    game.console.setColours(14, 1);
    for (const int column : {13, 59}) {
      for (int row = 19; row <= 22; ++row) {
        game.console.moveCursor(row, column);
        game.console.print("##########");
      }
    }
  }

  std::optional<ProgramEnd> enter(float bankroll) {
    game.state.bankroll = bankroll;
    return headless.run([this](Machine&) { enterBet(game); });
  }

  std::vector<std::uint16_t> divisorsHeard() const {
    std::vector<std::uint16_t> divisors;
    for (const ToneEvent& tone : headless.tones()) {
      divisors.push_back(tone.divisor);
    }
    return divisors;
  }

  HeadlessHost headless;
  Game game{headless.machine()};
};

std::vector<std::uint16_t> divisorsOf(const std::vector<int>& frequencies) {
  std::vector<std::uint16_t> divisors;
  divisors.reserve(frequencies.size());
  for (const int frequency : frequencies) {
    divisors.push_back(Speaker::divisorFor(frequency));
  }
  return divisors;
}

const std::vector<int> kBetCall = {195, 285, 390};
const std::vector<int> kRingHigh = {1260, 1530, 1260, 1530, 1260, 1530, 1260};
constexpr int kOneNote = 1750;

struct BetCase {
  const char* typed;
  float bankroll;
  const char* refusal;   // nullptr when the bet passes
  const char* shownBet;  // as the accepted-bet panel shows it
  float bet;

  friend void PrintTo(const BetCase& betCase, std::ostream* out) {
    *out << '"' << betCase.typed << "\" with $" << betCase.bankroll;
  }
};

constexpr const char* kExceedsCash = "  EXCEEDED ALL AVAILABLE CASH  ";
constexpr const char* kLessThan10 = "     WAS FOR LESS THAN $10     ";
constexpr const char* kExceeds500 = "         EXCEEDED $500         ";

class BetChecks : public BetEntry, public ::testing::WithParamInterface<BetCase> {};

TEST_P(BetChecks, AcceptTheBetOrRefuseItWithTheFirstFailedCheck) {
  const BetCase& bet = GetParam();
  std::vector<Reply> replies = {
      {"the bet entry", keys(std::string(bet.typed) + "\r"),
       [](const HeadlessHost& h) {
         expectBetPanel(h.screen());
         EXPECT_EQ(h.screen().cursorRow(), 22);
         EXPECT_EQ(h.screen().cursorColumn(), 44);
       }},
  };
  if (bet.refusal != nullptr) {
    replies.push_back({"the refusal", keys("k"), [&](const HeadlessHost& h) {
                         expectRefusal(h.screen(), bet.refusal);
                         // Anything put in the WINNER compartments now stays:
                         // they are blanked only once per play.
                         markWinnerCompartments();
                       }});
    replies.push_back({"the bet entry again", keys("20\r"), [](const HeadlessHost& h) {
                         expectBetPanel(h.screen());
                         EXPECT_TRUE(cellsAre(h.screen(), 22, 72, run(7, ' '), {0, 7}));
                         EXPECT_TRUE(cellsAre(h.screen(), 23, 72, run(7, ' '), {0, 7}));
                       }});
  }
  Conversation conversation(headless, replies);
  ASSERT_FALSE(enter(bet.bankroll).has_value());
  EXPECT_TRUE(conversation.finished());

  if (bet.refusal == nullptr) {
    EXPECT_EQ(game.state.bet, bet.bet);
    expectAcceptedBet(headless.screen(), bet.shownBet);
    for (const int column : {13, 59}) {
      for (int row = 19; row <= 22; ++row) {
        EXPECT_TRUE(cellsAre(headless.screen(), row, column, run(10, ' '), {0, 0})) << row << "," << column;
      }
    }
    std::vector<int> heard = kBetCall;
    heard.push_back(kOneNote);
    EXPECT_EQ(divisorsHeard(), divisorsOf(heard));
  } else {
    EXPECT_EQ(game.state.bet, 20);
    expectAcceptedBet(headless.screen(), " 20 ");
    EXPECT_TRUE(codesAre(headless.screen(), 19, 13, "##########"));
    // The call sounds again before the second try.
    std::vector<int> heard = kBetCall;
    heard.insert(heard.end(), kRingHigh.begin(), kRingHigh.end());
    heard.insert(heard.end(), kBetCall.begin(), kBetCall.end());
    heard.push_back(kOneNote);
    EXPECT_EQ(divisorsHeard(), divisorsOf(heard));
  }
}

INSTANTIATE_TEST_SUITE_P(
    TypedLines, BetChecks,
    ::testing::Values(BetCase{"400", 300, kExceedsCash, nullptr, 0}, BetCase{"600", 300, kExceedsCash, nullptr, 0},
                      BetCase{"600", 5000, kExceeds500, nullptr, 0}, BetCase{"10", 5000, nullptr, " 10 ", 10},
                      BetCase{"500", 5000, nullptr, " 500 ", 500}, BetCase{"300", 300, nullptr, " 300 ", 300},
                      BetCase{"12.5", 5000, nullptr, " 12.5 ", 12.5F}, BetCase{"", 5000, kLessThan10, nullptr, 0},
                      BetCase{"TEN", 5000, kLessThan10, nullptr, 0}, BetCase{"$50", 5000, kLessThan10, nullptr, 0},
                      BetCase{"0", 5000, kLessThan10, nullptr, 0}, BetCase{"-50", 5000, kLessThan10, nullptr, 0},
                      BetCase{"9.99", 5000, kLessThan10, nullptr, 0}, BetCase{"1,000", 5000, kLessThan10, nullptr, 0},
                      BetCase{"1 000", 5000, kExceeds500, nullptr, 0}, BetCase{"1 000", 800, kExceedsCash, nullptr, 0},
                      BetCase{"1E39", 5000, kExceedsCash, nullptr, 0}, BetCase{"-1E39", 5000, kLessThan10, nullptr, 0}),
    [](const ::testing::TestParamInfo<BetCase>& row) {
      return testing::identifierOf(row.param.typed) + "With" + testing::identifierOf(row.param.bankroll);
    });

// The screen as each tone of the bet entry is queued: the call sounds
// before the bet panel is drawn, ringHigh before the refusal panel, and
// oneNote once the accepted bet and the legend are up.
TEST(BetEntryOrder, DrawsEachPanelAfterTheTonesThatLeadToIt) {
  testing::SnapshotHost recorder;
  Game game{recorder.machine()};
  testing::setUpCabinet(game);
  game.state.bankroll = 5000;
  recorder.type("5\rk20\r");
  recorder.forgetSnapshots();
  enterBet(game);

  const std::vector<Screen>& atTones = recorder.screensAtTones();
  ASSERT_EQ(atTones.size(), 3U + 7U + 3U + 1U);
  for (std::size_t tone = 0; tone < 3; ++tone) {
    // The cabinet's empty message panel, the WINNER compartments blanked.
    EXPECT_TRUE(cellsAre(atTones[tone], 20, 25, run(31, 0), {15, 0})) << "tone " << tone + 1;
    EXPECT_TRUE(cellsAre(atTones[tone], 19, 13, run(10, ' '), {0, 0})) << "tone " << tone + 1;
  }
  for (std::size_t tone = 3; tone < 10; ++tone) {
    EXPECT_TRUE(codesAre(atTones[tone], 20, 25, "  IT IS TIME TO MAKE YOUR BET  ")) << "tone " << tone + 1;
    EXPECT_TRUE(codesAre(atTones[tone], 22, 44, "5")) << "tone " << tone + 1;
  }
  for (std::size_t tone = 10; tone < 13; ++tone) {
    EXPECT_TRUE(codesAre(atTones[tone], 20, 25, "     THE BET THAT YOU MADE     ")) << "tone " << tone + 1;
    EXPECT_TRUE(cellsAre(atTones[tone], 22, 72, run(7, ' '), {0, 7})) << "tone " << tone + 1;
    EXPECT_TRUE(cellsAre(atTones[tone], 23, 72, run(7, ' '), {0, 7})) << "tone " << tone + 1;
  }
  expectAcceptedBet(atTones[13], " 20 ");
}

// The call is three tones of 2.5 ticks played back to back; the accepted
// bet is marked by one of 2 ticks.
TEST_F(BetEntry, CallsForTheBetWithThreeRisingTonesAndMarksItWithOneNote) {
  Conversation conversation(headless, {{"the bet entry", keys("100\r")}});
  ASSERT_FALSE(enter(5000).has_value());
  const std::vector<ToneEvent>& tones = headless.tones();
  ASSERT_EQ(tones.size(), 4U);
  for (std::size_t tone = 0; tone < 3; ++tone) {
    EXPECT_EQ(tones[tone].divisor, Speaker::divisorFor(kBetCall[tone])) << "tone " << tone + 1;
    EXPECT_EQ(tones[tone].periods, 82) << "tone " << tone + 1;
    if (tone > 0) {
      EXPECT_EQ(tones[tone].startPeriod, tones[tone - 1].startPeriod + 82) << "tone " << tone + 1;
    }
  }
  EXPECT_EQ(tones[3].divisor, Speaker::divisorFor(kOneNote));
  EXPECT_EQ(tones[3].periods, 66);
}

TEST_F(BetEntry, EchoesTheTypedLineInRedFromColumn44) {
  Conversation conversation(
      headless, {{"the bet entry", keys("250")}, {"the rest of the line", keys("\r"), [](const HeadlessHost& h) {
                                                    EXPECT_TRUE(cellsAre(h.screen(), 22, 44, "250", {4, 7}));
                                                  }}});
  ASSERT_FALSE(enter(5000).has_value());
  EXPECT_EQ(game.state.bet, 250);
  EXPECT_EQ(game.state.inputBuffer, "250");
}

// With less than the smallest bet left, no bet could ever pass and the entry
// would hold the player for good: the game ends as a bust does.
TEST_F(BetEntry, ABankrollBelowTheSmallestBetEndsTheGameThroughTheBustScreen) {
  bool bustShown = false;
  Conversation conversation(
      headless, {{"the bust screen", keys("k"),
                  [&](const HeadlessHost& h) {
                    bustShown = true;
                    EXPECT_TRUE(codesAre(h.screen(), 9, 15, "YOU HAVE NO MONEY LEFT TO CONTINUE PLAYING ZANDORIX"));
                  }},
                 {"the farewell", keys("k"), [](const HeadlessHost& h) {
                    EXPECT_TRUE(codesAre(h.screen(), 22, 28, "HIT ANY KEY TO RETURN TO DOS"));
                    // Cleared in the red on black of the bust screen's last text.
                    EXPECT_TRUE(cellsAre(h.screen(), 1, 1, run(80, ' '), {4, 0}));
                  }}});
  const auto end = enter(5);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->exitStatus, 0);
  EXPECT_TRUE(bustShown);
  EXPECT_TRUE(conversation.finished());
  // The siren alone was heard: no call for a bet.
  for (const ToneEvent& tone : headless.tones()) {
    EXPECT_TRUE(tone.divisor == Speaker::divisorFor(390) || tone.divisor == Speaker::divisorFor(285));
  }
}

TEST_F(BetEntry, TheSmallestBetLeftCanStillBePlayed) {
  Conversation conversation(headless, {{"the bet entry", keys("10\r")}});
  ASSERT_FALSE(enter(10).has_value());
  EXPECT_EQ(game.state.bet, 10);
}

struct AnswerCase {
  const char* keysTyped;  // ignored keys first, then the answer
  bool plays;

  friend void PrintTo(const AnswerCase& answer, std::ostream* out) { *out << '"' << answer.keysTyped << '"'; }
};

class PlayOrQuit : public BetEntry, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PlayOrQuit, PlaysOnPAndQuitsOnQInEitherCaseIgnoringOtherKeys) {
  Conversation conversation(headless, {{"the bet entry", keys("100\r")}});
  ASSERT_FALSE(enter(5000).has_value());
  headless.type(GetParam().keysTyped);
  if (GetParam().plays) {
    headless.type(Keystroke::extended(scan::kF1));
  }
  bool farewellShown = false;
  headless.onKeyWait([&] {
    farewellShown = codesAre(headless.screen(), 22, 28, "HIT ANY KEY TO RETURN TO DOS");
    // Quitting leaves the legend's black on grey in force for the
    // farewell's first clear.
    EXPECT_TRUE(cellsAre(headless.screen(), 1, 1, run(80, ' '), {0, 7}));
    headless.type("k");
  });
  const auto end = headless.run([this](Machine&) { askPlayOrQuit(game); });
  if (GetParam().plays) {
    EXPECT_FALSE(end.has_value());
    EXPECT_TRUE(cellsAre(headless.screen(), 22, 71, run(8, ' '), {7, 7}));
    EXPECT_TRUE(cellsAre(headless.screen(), 23, 71, run(8, ' '), {7, 7}));
    // Keys after the answer are left for later waits.
    EXPECT_EQ(game.console.pollKey(), Keystroke::extended(scan::kF1).text());
  } else {
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->exitStatus, 0);
    EXPECT_TRUE(farewellShown);
  }
  EXPECT_EQ(game.state.bankroll, 5000);
}

INSTANTIATE_TEST_SUITE_P(Answers, PlayOrQuit,
                         ::testing::Values(AnswerCase{"P", true}, AnswerCase{"p", true}, AnswerCase{"Q", false},
                                           AnswerCase{"q", false},
                                           AnswerCase{"x\r\x1b"
                                                      "0P",
                                                      true},
                                           AnswerCase{"yn\x1bq", false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& row) {
                           return testing::identifierOf(row.param.keysTyped);
                         });

}  // namespace
}  // namespace zandorix
