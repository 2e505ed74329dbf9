// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <gtest/gtest.h>

#include <chrono>

#include "boxed_screen_expect.hpp"
#include "framed_background_expect.hpp"
#include "platform/headless/headless_host.hpp"
#include "screens/screens.hpp"
#include "support/case_name.hpp"
#include "support/screen_expect.hpp"

namespace zandorix {
namespace {

using testing::showOverCabinet;

// All in colours below 16: nothing on this screen blinks.
constexpr testing::PlacedText kTexts[] = {
    {6, 22, "S O R R Y    Z A N D O R I X     W O N", {15, 0}},
    {9, 15, "YOU HAVE NO MONEY LEFT TO CONTINUE PLAYING ZANDORIX", {7, 0}},
    {12, 30, "BETTER LUCK NEXT TIME", {15, 0}},
    {15, 17, "JUST LOAD ZANDORIX AGAIN FOR MORE PLAYING ACTION", {7, 0}},
    {18, 30, "(HIT ANY KEY TO END)", {4, 0}},
};

TEST(Bust, DrawsTheRegretInTheBlackBoxOfTheBoxedScreenWithNothingBlinking) {
  HeadlessHost headless;
  headless.type("k");
  showOverCabinet(headless, showBust);
  testing::expectBoxedScreen(headless.screen());
  testing::expectTextsShown(headless.screen(), kTexts);
}

// Every cell of the screen, the code 0 cells inside the frames included.
TEST(Bust, ShowsExactlyTheBoxedScreenAndItsFiveTexts) {
  HeadlessHost headless;
  headless.type("k");
  showOverCabinet(headless, showBust);
  testing::BoxedScreenPicture(kTexts).expectShownOn(headless.screen());
}

TEST(Bust, AKeyAlreadyWaitingEndsTheScreenBeforeAnyTone) {
  HeadlessHost headless;
  headless.type("k");
  showOverCabinet(headless, showBust);
  EXPECT_TRUE(headless.tones().empty());
}

class BustSiren : public ::testing::TestWithParam<double> {};

TEST_P(BustSiren, EndsOnlyAfterAWholePairOfTonesOnceTheKeyIsTyped) {
  const auto typedAt = std::chrono::duration_cast<GameTime>(std::chrono::duration<double>(GetParam()));
  HeadlessHost headless;
  headless.typeAt(typedAt, "k");
  showOverCabinet(headless, showBust);
  const auto& tones = headless.tones();
  ASSERT_GE(tones.size(), 2U);
  ASSERT_EQ(tones.size() % 2, 0U);
  for (std::size_t tone = 0; tone < tones.size(); ++tone) {
    EXPECT_EQ(tones[tone].divisor, Speaker::divisorFor(tone % 2 == 0 ? 390 : 285)) << "tone " << tone;
    EXPECT_EQ(tones[tone].periods, 165) << "tone " << tone;
  }
  // The keyboard is looked at once a pair, just as a high tone begins: the
  // last pair began no earlier than the key, and less than a pair later.
  const std::int64_t lastPairStart = tones[tones.size() - 2].startPeriod;
  EXPECT_GE(lastPairStart + 1, periodAt(typedAt));
  EXPECT_LE(lastPairStart, periodAt(typedAt) + std::int64_t{2} * 165 + 1);
}

INSTANTIATE_TEST_SUITE_P(KeyTimes, BustSiren, ::testing::Values(0.2, 0.6, 1.0, 2.5, 7.3),
                         [](const ::testing::TestParamInfo<double>& row) {
                           return "After" + testing::identifierOf(static_cast<float>(row.param)) + "s";
                         });

}  // namespace
}  // namespace zandorix
