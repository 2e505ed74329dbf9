// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/speech_reading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.hpp"

namespace zandorix {
namespace {

constexpr const char* kBetEntry =
    "IT IS TIME TO MAKE YOUR BET\nEVEN DOLLARS $10 TO $500\nHIT ENTER KEY:\nZANDORIX\nBAR BAR BAR";

struct ReadingCase {
  const char* name;
  std::vector<std::string> waits;  // the screen's words at each wait for a key
  std::vector<std::string> said;   // what is said at each
};

class SpeechReadingCases : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(SpeechReadingCases, SayWhatWasNotHeardYet) {
  SpeechReading reading;
  std::vector<std::string> said;
  for (const std::string& words : GetParam().waits) {
    said.push_back(reading.heard(words));
  }
  EXPECT_EQ(said, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SpeechReadingCases,
    ::testing::Values(
        ReadingCase{"ANewScreenIsReadWholeInItsOrder",
                    {"VERSION 1.O\nS = TO SELECT A GAME", "SET THE LIMIT\nVERSION 1.O\nY = YES N = NO"},
                    {"VERSION 1.O\nS = TO SELECT A GAME", "SET THE LIMIT\nVERSION 1.O\nY = YES N = NO"}},
        ReadingCase{"ARefusedKeyRereadsNothing",
                    {"SET THE LIMIT\nY = YES N = NO", "SET THE LIMIT\nY = YES N = NO"},
                    {"SET THE LIMIT\nY = YES N = NO", ""}},
        ReadingCase{"TheBetEntrysDigitsAsTyped",
                    {kBetEntry, std::string(kBetEntry) + "\n1", std::string(kBetEntry) + "\n10",
                     std::string(kBetEntry) + "\n100"},
                    {kBetEntry, "1", "0", "0"}},
        ReadingCase{"ALineThatGrewSaysItsNewEnd",
                    {"A\nB\nHIT ENTER KEY:", "A\nB\nHIT ENTER KEY: 5", "A\nB\nHIT ENTER KEY: 50"},
                    {"A\nB\nHIT ENTER KEY:", "5", "0"}},
        ReadingCase{
            "ADigitRubbedOutSaysWhatIsLeft", {"A\nB\nC\n12", "A\nB\nC\n1", "A\nB\nC"}, {"A\nB\nC\n12", "1", ""}},
        ReadingCase{
            "OnlyTheChangedLinesOfTheScreenJustRead",
            {"WAS: $ 5,000\nNEW: $ 4,900\nZANDORIX\nMATCH\nANY", "WAS: $ 5,000\nNEW: $ 4,800\nZANDORIX\nMATCH\nANY"},
            {"WAS: $ 5,000\nNEW: $ 4,900\nZANDORIX\nMATCH\nANY", "NEW: $ 4,800"}},
        // Most lines new: another screen, read whole, the lines it shares
        // with the last one too.
        ReadingCase{
            "AScreenMostlyNewIsReadWhole",
            {"ZANDORIX\nMATCH\nBET?", "YOUR BANKROLL WAS: $ 5,000\nYOUR NEW BANKROLL: $ 4,900\nZANDORIX\nMATCH"},
            {"ZANDORIX\nMATCH\nBET?", "YOUR BANKROLL WAS: $ 5,000\nYOUR NEW BANKROLL: $ 4,900\nZANDORIX\nMATCH"}},
        ReadingCase{"ALineTwiceOnTheScreenCountsTwice", {"X\nX\nY\nZ", "X\nX\nX\nY\nZ"}, {"X\nX\nY\nZ", "X"}},
        ReadingCase{"AnEmptyScreenSaysNothing", {"", ""}, {"", ""}}),
    testing::CaseName{});

TEST(SpeechReading, TheWholeIsTheLastScreenRead) {
  SpeechReading reading;
  EXPECT_EQ(reading.whole(), "");
  reading.heard(kBetEntry);
  reading.heard(std::string(kBetEntry) + "\n1");
  EXPECT_EQ(reading.whole(), std::string(kBetEntry) + "\n1");
}

}  // namespace
}  // namespace zandorix
