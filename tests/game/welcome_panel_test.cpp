// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "game/welcome_panel.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cabinet_setup.hpp"
#include "console/pacing.hpp"
#include "console/program_end.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/conversation.hpp"
#include "support/screen_expect.hpp"

namespace zandorix {
namespace {

using testing::cellsAre;
using testing::Colours;
using testing::Conversation;
using testing::keys;
using testing::Reply;

struct PanelLine {
  const char* text;
  int foreground;
};

void expectPanel(const HeadlessHost& headless, const std::vector<PanelLine>& lines) {
  int row = 20;
  for (const PanelLine& line : lines) {
    EXPECT_TRUE(cellsAre(headless.screen(), row++, 25, line.text, {line.foreground, 7}));
  }
}

void expectBankrollMessage(const HeadlessHost& headless) {
  expectPanel(headless, {{"     WHEN YOU START A GAME     ", 0},
                         {"   YOUR BANKROLL IS CREDITED   ", 0},
                         {" *****    WITH  $5000    ***** ", 4}});
}

void expectBetLimitsMessage(const HeadlessHost& headless) {
  expectPanel(headless, {{"  PLEASE LIMIT YOUR BETS FROM  ", 0},
                         {"         $10  TO  $500         ", 4},
                         {"  IN EVEN DOLLAR AMOUNTS ONLY  ", 0}});
}

void expectReadyQuestion(const HeadlessHost& headless) {
  expectPanel(headless, {{"     ARE YOU READY TO PLAY     ", 0},
                         {"         THE ZANDORIX?         ", 0},
                         {"     Y = YES        N = NO     ", 4}});
  // The key prompt cells are blank while the question waits.
  EXPECT_TRUE(cellsAre(headless.screen(), 22, 72, "       ", {0, 7}));
  EXPECT_TRUE(cellsAre(headless.screen(), 23, 72, "       ", {0, 7}));
}

// Nothing on screen asks for the keys that dismiss the two messages.
void expectNoKeyPrompt(const HeadlessHost& headless) {
  EXPECT_TRUE(cellsAre(headless.screen(), 22, 72, "       ", {0, 7}));
  EXPECT_TRUE(cellsAre(headless.screen(), 23, 72, "       ", {0, 7}));
}

class WelcomePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::setUpCabinet(game);
    game.state.bankroll = 5000;
  }
  std::optional<ProgramEnd> show() {
    return headless.run([this](Machine&) { showWelcomePanel(game); });
  }

  HeadlessHost headless;
  Game game{headless.machine()};
};

TEST_F(WelcomePanel, ShowsTwoMessagesThenAsksAndYesGoesOn) {
  // Y and N dismiss the messages; they are not the answer.
  Conversation conversation(headless, {
                                          {"the bankroll message", keys("N"),
                                           [](const HeadlessHost& h) {
                                             expectBankrollMessage(h);
                                             expectNoKeyPrompt(h);
                                           }},
                                          {"the bet limits", keys("Y"),
                                           [](const HeadlessHost& h) {
                                             expectBetLimitsMessage(h);
                                             expectNoKeyPrompt(h);
                                           }},
                                          {"the question", keys("Y"), expectReadyQuestion},
                                      });
  EXPECT_FALSE(show().has_value());
  EXPECT_TRUE(conversation.finished());
  expectReadyQuestion(headless);
  EXPECT_EQ(game.state.limitKey, "Y");
  EXPECT_EQ(game.state.bankroll, 5000);
}

struct AnswerCase {
  const char* answer;
  bool endsTheGame;

  friend void PrintTo(const AnswerCase& answerCase, std::ostream* out) { *out << answerCase.answer; }
};

class WelcomeAnswer : public WelcomePanel, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WelcomeAnswer, OtherKeysAreIgnoredUntilYesOrNo) {
  std::vector<Keystroke> ignored = keys("\r\x1bq0 ");
  ignored.push_back(Keystroke::extended(scan::kF1));
  ignored.push_back(Keystroke::extended(scan::kDown));
  std::vector<Reply> replies = {
      {"the bankroll message", keys("a")},
      {"the bet limits", keys("b")},
      {"the question", ignored, expectReadyQuestion},
      {"the question, after the other keys", keys(GetParam().answer),
       [](const HeadlessHost& h) {
         expectReadyQuestion(h);
         EXPECT_TRUE(h.bells().empty());
         // Nothing sounded after the low ring.
         EXPECT_EQ(h.tones().size(), 4U + 7U);
       }},
  };
  if (GetParam().endsTheGame) {
    replies.push_back({"the farewell", keys("k"), [](const HeadlessHost& h) {
                         EXPECT_TRUE(cellsAre(h.screen(), 18, 30, "ZANDORIX  -  VERSION 1.0", {0, 4}));
                       }});
  }
  Conversation conversation(headless, std::move(replies));
  const auto end = show();
  EXPECT_TRUE(conversation.finished());
  ASSERT_EQ(end.has_value(), GetParam().endsTheGame);
  if (end) {
    EXPECT_EQ(end->exitStatus, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(YesAndNoInEitherCase, WelcomeAnswer,
                         ::testing::Values(AnswerCase{"Y", false}, AnswerCase{"y", false}, AnswerCase{"N", true},
                                           AnswerCase{"n", true}),
                         [](const ::testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.answer); });

TEST_F(WelcomePanel, SoundsARisingCallBeforeEachMessageAndTheLowRingAtTheQuestion) {
  GameTime firstKey{};
  const GameTime start = headless.now();
  // 2.5 ticks are 82 periods.
  const std::int64_t first = periodAt(start) + 1;
  Conversation conversation(headless, {
                                          {"the bankroll message", keys("a"),
                                           [&](const HeadlessHost& h) {
                                             firstKey = h.now();
                                             // The message is drawn while the second tone sounds.
                                             EXPECT_LT(firstKey, startOfPeriod(first + 82 + 82));
                                           }},
                                          {"the bet limits", keys("b")},
                                          {"the question", keys("y")},
                                      });
  show();
  const auto& tones = headless.tones();
  ASSERT_EQ(tones.size(), 11U);
  const std::uint16_t low = Speaker::divisorFor(285);
  const std::uint16_t high = Speaker::divisorFor(390);
  EXPECT_EQ(tones[0], (ToneEvent{low, first, 82}));
  // The pause of 1000 steps ends while the first tone sounds, so the second
  // follows it without a gap.
  EXPECT_LT(start + pacing::kCountingPauseStep * 1000, startOfPeriod(first + 82));
  EXPECT_EQ(tones[1], (ToneEvent{high, first + 82, 82}));
  // The second call comes only after the first message's key.
  EXPECT_EQ(tones[2].divisor, low);
  EXPECT_GT(startOfPeriod(tones[2].startPeriod), firstKey);
  EXPECT_EQ(tones[3].divisor, high);
  EXPECT_EQ(tones[3].periods, 82);
  for (std::size_t ring = 4; ring < 11; ++ring) {
    EXPECT_EQ(tones[ring].divisor, Speaker::divisorFor(ring % 2 == 0 ? 260 : 430)) << ring;
    EXPECT_EQ(tones[ring].periods, 33);
  }
}

TEST_F(WelcomePanel, AKeyTypedDuringTheFirstCallDismissesTheFirstMessageAtOnce) {
  headless.typeAt(startOfPeriod(20), "z");
  Conversation conversation(headless, {
                                          {"the bet limits", keys("z"), expectBetLimitsMessage},
                                          {"the question", keys("y")},
                                      });
  EXPECT_FALSE(show().has_value());
  EXPECT_TRUE(conversation.finished());
}

}  // namespace
}  // namespace zandorix
