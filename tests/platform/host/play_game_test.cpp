// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/play_game.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "console/print_at.hpp"
#include "console/program_end.hpp"
#include "platform/host/late_front_end.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using std::chrono::milliseconds;
using testing::kStart;
using testing::LateFrontEnd;
using testing::NotedSound;

// A speaker that plays nothing.
class QuietSpeaker final : public SpeakerPort {
 public:
  void toneScheduled(const ToneEvent& /*tone*/) override {}
  void silenceFrom(GameTime /*time*/) override {}
};

struct EndCase {
  const char* name;
  std::function<void()> ending;  // how the game ends, once it has drawn and waited
  GameEnd end;
};

class PlayGame : public ::testing::TestWithParam<EndCase> {
 protected:
  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, milliseconds(0)};
  QuietSpeaker speaker;
  NotedSound sound{milliseconds(5)};
};

// However the game ends, its end reaches the front-end's finish, which still
// has the game's screen to show; the sound's work is done in the game's waits
// and no longer in the finish's.
TEST_P(PlayGame, HandsTheEndToTheFrontEndsFinish) {
  const EndCase& sample = GetParam();
  std::size_t soundCallsInGame = 0;
  const int status = playGame(
      frontEnd, speaker, &sound,
      [&](Machine& machine) {
        printLineAt(machine.console, 1, 1, "A");
        machine.time.waitUntil(machine.time.now() + gameTimeOf(milliseconds(20)));
        printLineAt(machine.console, 1, 1, "Z");
        soundCallsInGame = sound.calls.size();
        sample.ending();
      },
      [&](const GameEnd& end) {
        EXPECT_EQ(end.exitStatus, sample.end.exitStatus);
        EXPECT_EQ(end.message, sample.end.message);
        EXPECT_EQ(end.failed, sample.end.failed);
        // The last picture, as the page shows it once the game is over.
        frontEnd.waitUntil(frontEnd.now() + gameTimeOf(milliseconds(20)));
        return end.exitStatus + 100;
      });
  EXPECT_EQ(status, sample.end.exitStatus + 100);
  EXPECT_GT(soundCallsInGame, 0U);
  EXPECT_EQ(sound.calls.size(), soundCallsInGame);
  ASSERT_FALSE(frontEnd.presentedCorners.empty());
  EXPECT_EQ(frontEnd.presentedCorners.back(), 'Z');
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayGame,
                         ::testing::Values(EndCase{"Farewell",
                                                   [] {
                                                     throw ProgramEnd{kExitAfterFarewell, {}};
                                                   },
                                                   {0, "", false}},
                                           EndCase{"Break",
                                                   [] {
                                                     throw ProgramEnd{kExitAfterBreak, "*Break*"};
                                                   },
                                                   {130, "*Break*", false}},
                                           EndCase{"Error",
                                                   [] { throw std::runtime_error("the disk is full"); },
                                                   {kExitAfterError, "the disk is full", true}},
                                           EndCase{"Returned", [] {}, {0, "", false}}),
                         testing::CaseName());

// Without a sound the waits do no sound's work, and a key refused rings
// nothing but the front-end's own bell.
TEST(PlayGameWithoutSound, WaitsWithNoSoundsWork) {
  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, milliseconds(0)};
  QuietSpeaker speaker;
  frontEnd.typeAt(kStart + milliseconds(300), 'Q');
  const int status = playGame(
      frontEnd, speaker, nullptr,
      [](Machine& machine) {
        while (machine.console.pollKey().empty()) {
        }
        throw ProgramEnd{kExitAfterFarewell, {}};
      },
      [](const GameEnd& end) { return end.exitStatus; });
  EXPECT_EQ(status, kExitAfterFarewell);
  // The polls' last wait is for the key alone: a sleep with no moment.
  ASSERT_FALSE(frontEnd.sleeps.empty());
  EXPECT_EQ(frontEnd.sleeps.back(), std::nullopt);
}

}  // namespace
}  // namespace zandorix
