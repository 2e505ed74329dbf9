// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/replay.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.hpp"

namespace zandorix {
namespace {

// Every kind of record, as its line, and read back as it was.
TEST(ReplayText, ReadsBackWhatItKept) {
  const Replay records = {
      ReplayRecord::clockAt(GameTime{0}, {0, 0, 0, 0}),
      ReplayRecord::keyAt(GameTime{1'193'180}, Keystroke::character('P')),
      ReplayRecord::keyAt(GameTime{1'193'180}, Keystroke::extended(scan::kLeft)),
      ReplayRecord::refusedAt(GameTime{2'000'000}),
      ReplayRecord::clockAt(GameTime{2'000'001}, {23, 59, 59, 99}),
  };
  ReplayText text;
  for (const ReplayRecord& record : records) {
    text.keep(record);
  }
  EXPECT_EQ(text.text(),
            "zandorix-replay 1\n"
            "clock 0 00:00:00.00\n"
            "key 1193180 80 0\n"
            "key 1193180 0 75\n"
            "refused 2000000\n"
            "clock 2000001 23:59:59.99\n");
  EXPECT_EQ(parseReplay(text.text(), "kept"), records);
}

TEST(ReplayText, TakesWhatAnotherSystemsEditorLeaves) {
  EXPECT_EQ(parseReplay("zandorix-replay 1\r\nkey 5 32 0\r\n", "f").size(), 1U);
  EXPECT_EQ(parseReplay("zandorix-replay 1\nkey 5 32 0", "f").size(), 1U) << "no end to the last line";
  EXPECT_TRUE(parseReplay("zandorix-replay 1\n", "f").empty()) << "a game that took nothing yet";
}

struct BadReplay {
  const char* name;
  std::string text;
  const char* message;  // what() in full
};

class RefusedReplay : public ::testing::TestWithParam<BadReplay> {};

TEST_P(RefusedReplay, NamesTheFileTheLineAndTheFault) {
  try {
    parseReplay(GetParam().text, "game.zrp");
    FAIL() << "taken";
  } catch (const ReplayError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

const std::string kHeader = "zandorix-replay 1\n";

INSTANTIATE_TEST_SUITE_P(
    Replay, RefusedReplay,
    ::testing::Values(
        BadReplay{"Empty", "", "game.zrp: the file is empty, not a replay"},
        BadReplay{"RandomBytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                  "game.zrp, line 1: not a zandorix replay: its first line is \"?PNG\", not \"zandorix-replay 1\""},
        BadReplay{"NewerVersion", "zandorix-replay 2\nkey 5 32 0\n",
                  "game.zrp, line 1: a replay of format version 2, newer than this zandorix plays (1)"},
        BadReplay{"NoVersion", "zandorix-replay\n",
                  "game.zrp, line 1: not a zandorix replay: its first line is \"zandorix-replay\", not "
                  "\"zandorix-replay 1\""},
        BadReplay{"SpoiltInTheMiddle", kHeader + "key 5 32 0\nkey 9 3x 0\nkey 12 32 0\n",
                  "game.zrp, line 3: the key's time and codes must be whole numbers (codes 0 to 255)"},
        BadReplay{"CutInTheMiddle", kHeader + "key 5 32 0\nke\nkey 12 32 0\n",
                  "game.zrp, line 3: not a record of a replay: \"ke\""},
        BadReplay{"EmptyLine", kHeader + "key 5 32 0\n\nkey 12 32 0\n",
                  "game.zrp, line 3: an empty line, where a record should be"},
        BadReplay{"KeyEarlierThanTheOneBefore", kHeader + "key 500 32 0\nkey 499 32 0\n",
                  "game.zrp, line 3: its game time 499 is earlier than the line before's (500)"},
        BadReplay{"CodeOutOfRange", kHeader + "key 5 256 0\n",
                  "game.zrp, line 2: the key's time and codes must be whole numbers (codes 0 to 255)"},
        BadReplay{"NegativeTime", kHeader + "refused -5\n",
                  "game.zrp, line 2: a refused key takes its time alone, a whole number"},
        BadReplay{"TimeBeyondAnyGame", kHeader + "refused 99999999999999999999\n",
                  "game.zrp, line 2: a refused key takes its time alone, a whole number"},
        BadReplay{"NoKeyAtAll", kHeader + "key 5 0 0\n",
                  "game.zrp, line 2: a key is a character (a code and scan code 0) or an extended key (code 0 "
                  "and a scan code)"},
        BadReplay{"ExtraBlank", kHeader + "key 5  32 0\n",
                  "game.zrp, line 2: a key takes its time, its character code and its scan code"},
        BadReplay{"ClockOutOfRange", kHeader + "clock 5 24:00:00.00\n",
                  "game.zrp, line 2: a clock reading takes its time and the time of day as HH:MM:SS.CC"}),
    testing::CaseName());

}  // namespace
}  // namespace zandorix
