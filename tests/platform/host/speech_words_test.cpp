// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/speech_words.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"

namespace zandorix {
namespace {

struct SpeechCase {
  const char* name;
  std::string previous;
  std::string words;
  std::string said;
};

class NewWords : public ::testing::TestWithParam<SpeechCase> {};

TEST_P(NewWords, AreWhatThePlayerHasNotHeard) {
  const SpeechCase& row = GetParam();
  EXPECT_EQ(newWordsToSay(row.previous, row.words), row.said);
}

// The cabinet at the bet entry, its message panel first as the page reads it.
// Its pay table, under the reels.
const std::string kPays = "PAYS\nTHREE ALIKE 10 X\nFIRST AND THIRD 5 X\nTWO NEIGHBOURS 2 X";
const std::string kCabinetTop = "IT IS TIME TO MAKE YOUR BET\nZANDORIX\nBANKROLL $ 5,000\nLIMIT $ 15,000\n";

INSTANTIATE_TEST_SUITE_P(
    SpeechWords, NewWords,
    ::testing::Values(
        SpeechCase{"TheFirstScreenWhole", "", "ZANDORIX\nS = TO SELECT A GAME", "ZANDORIX\nS = TO SELECT A GAME"},
        SpeechCase{"ARefusedKeyNothing", "ZANDORIX\nS = TO SELECT A GAME", "ZANDORIX\nS = TO SELECT A GAME", ""},
        SpeechCase{"ANewScreenWhole", "ZANDORIX\nS = TO SELECT A GAME\nI = INSTRUCTIONS",
                   "OBRELYNT SHAREWARE\nTHIS GAME IS SHAREWARE\n(HIT ANY KEY)",
                   "OBRELYNT SHAREWARE\nTHIS GAME IS SHAREWARE\n(HIT ANY KEY)"},
        // The entry's row appears with its first digit, then grows.
        SpeechCase{"TheFirstDigitItsLine", kCabinetTop + "PAYS", kCabinetTop + "BET $ 2\nPAYS", "BET $ 2"},
        SpeechCase{"EachDigitAsTyped", kCabinetTop + "BET $ 2\nPAYS", kCabinetTop + "BET $ 25\nPAYS", "5"},
        SpeechCase{"ADigitPutInBetween", kCabinetTop + "BET $ 25\nPAYS", kCabinetTop + "BET $ 205\nPAYS", "0"},
        SpeechCase{"ADigitTakenAwayNothing", kCabinetTop + "BET $ 25\nPAYS", kCabinetTop + "BET $ 2\nPAYS", ""},
        // The results: the panel's new lines, a figure by its whole word.
        SpeechCase{"TheResultsWhatChanged", kCabinetTop + kPays,
                   "YOUR BANKROLL WAS: $ 5,000\nIS NOW: $ 4,990\nZANDORIX\nBANKROLL $ 4,990\nLIMIT $ 15,000\n"
                   "HIT ANY\n* KEY *\n" +
                       kPays,
                   "YOUR BANKROLL WAS: $ 5,000\nIS NOW: $ 4,990\n4,990\nHIT ANY\n* KEY *"},
        SpeechCase{"AWordInPlaceOfAnother", "A\nB\nYOU WON\nC", "A\nB\nYOU LOST\nC", "LOST"}),
    testing::CaseName{});

}  // namespace
}  // namespace zandorix
