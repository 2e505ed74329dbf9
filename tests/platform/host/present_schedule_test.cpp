// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/present_schedule.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "console/screen.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Kind = WaitStep::Kind;
using CursorBlink = PresentSchedule::CursorBlink;

constexpr HostTime kStart = std::chrono::hours(7);
// The first turns of the VGA's blink: the cursor mark at 8 frames of
// 70.086 Hz, the characters at 16.
constexpr HostTime kCursorTurn = microseconds(114'145);
constexpr HostTime kBlinkTurn = microseconds(228'289);

enum class Look { still, blinking, cursorMarked };

Screen screenThatIs(Look look) {
  Screen screen;
  screen.set(3, 5, {.code = 'A', .foreground = 14, .background = 1});
  if (look == Look::blinking) {
    screen.set(22, 72, {.code = 'H', .foreground = 0, .background = 7, .blink = true});
  }
  if (look == Look::cursorMarked) {
    screen.markCursor(CursorMark::underline);
  }
  return screen;
}

// One row of the schedule's table: what was shown and when, what the wait
// is, and what the schedule must say.
struct StepCase {
  const char* name;
  Look look = Look::still;
  CursorBlink cursorBlink = CursorBlink::drawnByHost;
  bool shown = true;              // the screen was presented at kStart + 1 ms
  bool changedSince = false;      // and has changed since
  HostTime at = milliseconds(5);  // the wait's moment, from kStart
  std::optional<HostTime> end{};  // the wait's end, from kStart; none: no end
  bool forKey = false;
  bool keyTyped = false;
  bool pause = false;
  bool displayBusy = false;
  WaitStep expected{};
};

class Schedule : public ::testing::TestWithParam<StepCase> {};

TEST_P(Schedule, DecidesTheWaitsNextStep) {
  const StepCase& row = GetParam();
  Screen screen = screenThatIs(row.look);
  PresentSchedule schedule(kStart, row.cursorBlink);
  if (row.shown) {
    schedule.presented(screen, kStart + milliseconds(1));
  }
  if (row.changedSince) {
    screen.set(4, 5, {.code = 'B', .foreground = 14, .background = 1});
  }
  const WaitMoment wait{.now = kStart + row.at,
                        .end = row.end ? kStart + *row.end : HostTime::max(),
                        .forKey = row.forKey,
                        .keyTyped = row.keyTyped,
                        .pause = row.pause,
                        .displayBusy = row.displayBusy};
  WaitStep expected = row.expected;
  if (expected.wakeAt) {
    *expected.wakeAt += kStart;
  }
  EXPECT_EQ(schedule.next(screen, wait), expected);
}

constexpr WaitStep kPresent{Kind::present, std::nullopt};
constexpr WaitStep kKeyCame{Kind::keyCame, std::nullopt};
constexpr WaitStep kReached{Kind::reached, std::nullopt};
constexpr WaitStep kSleepForEvents{Kind::sleep, std::nullopt};
constexpr WaitStep sleepUntil(HostTime sinceStart) {
  return {Kind::sleep, sinceStart};
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Schedule,
    ::testing::Values(
        StepCase{.name = "FirstWaitPresents", .shown = false, .end = milliseconds(6), .expected = kPresent},
        // While the game draws, a change waits for 10 ms after the last present...
        StepCase{.name = "DrawingHoldsAChange",
                 .changedSince = true,
                 .end = milliseconds(30),
                 .expected = sleepUntil(milliseconds(11))},
        StepCase{.name = "DrawingEndsBeforeTheChangesTurn",
                 .changedSince = true,
                 .end = milliseconds(6),
                 .expected = sleepUntil(milliseconds(6))},
        StepCase{.name = "DrawingPresentsAfterTenMs",
                 .changedSince = true,
                 .at = milliseconds(11),
                 .end = milliseconds(12),
                 .expected = kPresent},
        // A host behind the game's time draws on without presenting, to catch up...
        StepCase{.name = "DrawingBehindCatchesUp",
                 .changedSince = true,
                 .at = milliseconds(12),
                 .end = milliseconds(11),
                 .expected = kReached},
        // ...but for a picture every 100 ms, however far behind.
        StepCase{.name = "DrawingFarBehindStillShowsAPicture",
                 .changedSince = true,
                 .at = milliseconds(101),
                 .end = milliseconds(20),
                 .expected = kPresent},
        StepCase{.name = "DrawingReachesItsEnd",
                 .changedSince = true,
                 .at = milliseconds(6),
                 .end = milliseconds(6),
                 .expected = kReached},
        // ...and a pause or a key wait presents it at once.
        StepCase{
            .name = "PausePresents", .changedSince = true, .end = milliseconds(9), .pause = true, .expected = kPresent},
        StepCase{.name = "KeyWaitPresentsBeforeTheKey",
                 .changedSince = true,
                 .forKey = true,
                 .keyTyped = true,
                 .pause = true,
                 .expected = kPresent},
        StepCase{.name = "KeyEndsTheWait", .forKey = true, .keyTyped = true, .pause = true, .expected = kKeyCame},
        StepCase{.name = "KeyTypedInATimedWaitWaits",
                 .end = milliseconds(9),
                 .keyTyped = true,
                 .pause = true,
                 .expected = sleepUntil(milliseconds(9))},
        // A display still taking the picture before holds a change, even at a
        // pause: the host wakes when it can take one, or at the wait's end.
        StepCase{.name = "BusyDisplayHoldsAChange",
                 .changedSince = true,
                 .end = milliseconds(9),
                 .pause = true,
                 .displayBusy = true,
                 .expected = sleepUntil(milliseconds(9))},
        StepCase{.name = "BusyDisplayLetsTheKeyEndTheWait",
                 .changedSince = true,
                 .forKey = true,
                 .keyTyped = true,
                 .pause = true,
                 .displayBusy = true,
                 .expected = kKeyCame},
        StepCase{.name = "BusyDisplayAtAKeyWaitSleepsForEvents",
                 .changedSince = true,
                 .forKey = true,
                 .pause = true,
                 .displayBusy = true,
                 .expected = kSleepForEvents},
        // Nothing can change a still screen: no wake until an event.
        StepCase{.name = "StillKeyWaitSleepsForEvents", .forKey = true, .pause = true, .expected = kSleepForEvents},
        StepCase{.name = "StillPauseSleepsToItsEnd",
                 .end = milliseconds(500),
                 .pause = true,
                 .expected = sleepUntil(milliseconds(500))},
        // A blink on screen wakes the host at each of its turns, and only then.
        StepCase{.name = "BlinkingWakesAtItsTurn",
                 .look = Look::blinking,
                 .forKey = true,
                 .pause = true,
                 .expected = sleepUntil(kBlinkTurn)},
        StepCase{.name = "BlinkTurnedPresents",
                 .look = Look::blinking,
                 .at = kBlinkTurn,
                 .forKey = true,
                 .pause = true,
                 .expected = kPresent},
        StepCase{.name = "CursorMarkWakesAtItsTurn",
                 .look = Look::cursorMarked,
                 .forKey = true,
                 .pause = true,
                 .expected = sleepUntil(kCursorTurn)},
        StepCase{.name = "TerminalsCursorNeedsNoWake",
                 .look = Look::cursorMarked,
                 .cursorBlink = CursorBlink::terminalsOwn,
                 .forKey = true,
                 .pause = true,
                 .expected = kSleepForEvents},
        StepCase{.name = "TerminalWakesForTheCharactersAlone",
                 .look = Look::blinking,
                 .cursorBlink = CursorBlink::terminalsOwn,
                 .at = kCursorTurn,
                 .forKey = true,
                 .pause = true,
                 .expected = sleepUntil(kBlinkTurn)}),
    testing::CaseName{});

// A picture lost to a resize or a resume is presented again, unchanged screen
// or not.
TEST(Schedule, AForgottenPictureIsPresentedAgain) {
  const Screen screen = screenThatIs(Look::still);
  PresentSchedule schedule(kStart, CursorBlink::drawnByHost);
  schedule.presented(screen, kStart);
  const WaitMoment keyWait{.now = kStart + milliseconds(3), .forKey = true, .pause = true};
  ASSERT_EQ(schedule.next(screen, keyWait), kSleepForEvents);
  schedule.forget();
  EXPECT_EQ(schedule.next(screen, keyWait), kPresent);
}

// Presenting a blinking screen once a turn, from a still screen to a
// blinking one and back: the wakes follow what is on screen.
TEST(Schedule, WakesForTheBlinkOnlyWhileItIsOnScreen) {
  Screen screen = screenThatIs(Look::still);
  PresentSchedule schedule(kStart, CursorBlink::terminalsOwn);
  schedule.presented(screen, kStart);
  screen.set(22, 72, {.code = 'H', .foreground = 0, .background = 7, .blink = true});
  const WaitMoment keyWait{.now = kStart + milliseconds(1), .forKey = true, .pause = true};
  ASSERT_EQ(schedule.next(screen, keyWait), kPresent);
  schedule.presented(screen, keyWait.now);
  EXPECT_EQ(schedule.next(screen, keyWait), sleepUntil(kStart + kBlinkTurn));
  screen.set(22, 72, {.code = ' ', .foreground = 0, .background = 7});
  ASSERT_EQ(schedule.next(screen, keyWait), kPresent);
  schedule.presented(screen, keyWait.now);
  EXPECT_EQ(schedule.next(screen, keyWait), kSleepForEvents);
}

// A steady screen: a blinking screen with the cursor marked shows one
// picture, the blink's shown phase, at every turn of the blink, and sleeps
// at a key wait until an event, for either kind of cursor.
TEST(Schedule, ASteadyScreenNeitherTurnsNorWakesForTheBlink) {
  for (const CursorBlink cursorBlink : {CursorBlink::drawnByHost, CursorBlink::terminalsOwn}) {
    Screen screen = screenThatIs(Look::blinking);
    screen.markCursor(CursorMark::lowerHalf);
    PresentSchedule schedule(kStart, cursorBlink);
    schedule.setSteady(true);
    schedule.presented(screen, kStart);
    for (int turn = 0; turn < 12; ++turn) {
      const HostTime now = kStart + turn * kCursorTurn + microseconds(1);
      EXPECT_EQ(schedule.phaseAt(now), (DisplayPhase{.blinkShown = true, .cursorShown = true})) << turn;
      EXPECT_FALSE(schedule.changed(screen, now)) << turn;
      EXPECT_EQ(schedule.next(screen, {.now = now, .forKey = true, .pause = true}), kSleepForEvents) << turn;
      // A wait with an end wakes at its end alone.
      const HostTime end = now + std::chrono::seconds(3);
      EXPECT_EQ(schedule.next(screen, {.now = now, .end = end, .pause = true}), sleepUntil(end)) << turn;
    }
  }
}

// The page's STEADY turned on and off in play: the picture is presented
// again at once, and the blink's wakes stop and come back with it.
TEST(Schedule, SteadyTurnedInPlayPresentsAgain) {
  const Screen screen = screenThatIs(Look::blinking);
  PresentSchedule schedule(kStart, CursorBlink::drawnByHost);
  const WaitMoment keyWait{.now = kStart + milliseconds(1), .forKey = true, .pause = true};
  schedule.presented(screen, keyWait.now);
  ASSERT_EQ(schedule.next(screen, keyWait), sleepUntil(kStart + kBlinkTurn));
  schedule.setSteady(true);
  ASSERT_EQ(schedule.next(screen, keyWait), kPresent);
  schedule.presented(screen, keyWait.now);
  EXPECT_EQ(schedule.next(screen, keyWait), kSleepForEvents);
  schedule.setSteady(true);  // no change: nothing to present
  EXPECT_EQ(schedule.next(screen, keyWait), kSleepForEvents);
  schedule.setSteady(false);
  ASSERT_EQ(schedule.next(screen, keyWait), kPresent);
  schedule.presented(screen, keyWait.now);
  EXPECT_EQ(schedule.next(screen, keyWait), sleepUntil(kStart + kBlinkTurn));
}

// A wait of 2 ms or more is a pause in the drawing; a key wait always is.
TEST(Schedule, PausesAreTheLongerWaits) {
  EXPECT_FALSE(PresentSchedule::isPause(kStart, kStart + microseconds(578), false));
  EXPECT_FALSE(PresentSchedule::isPause(kStart, kStart - milliseconds(3), false));  // a host behind
  EXPECT_TRUE(PresentSchedule::isPause(kStart, kStart + milliseconds(2), false));
  EXPECT_TRUE(PresentSchedule::isPause(kStart, kStart, true));
}

}  // namespace
}  // namespace zandorix
