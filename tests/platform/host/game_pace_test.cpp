// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/game_pace.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "console/pacing.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The host's clock starts somewhere far from zero, as a steady clock does.
constexpr HostTime kStart = std::chrono::hours(500);

// A host that sleeps until the pace's time for each wait and wakes `late`
// after it, as ppoll and presents do.
struct LateHost {
  GamePace pace{kStart};
  HostTime clock = kStart;
  HostTime late;

  void waitFor(TimerCycles length) {
    const GameTime deadline = pace.now() + length;
    pace.woke(clock, deadline);
    clock = std::max(clock, pace.hostTimeOf(deadline) + late);
    pace.woke(clock, deadline);
    pace.reached(deadline);
  }
};

// A spin draws thousands of texts of 578 us each. Timed from the moment the
// one before ended, 50 us late a wake made them 9 % slow; timed from the
// game's own time, the lateness of one wake is all there is.
TEST(GamePace, LateWakesNeverAddUp) {
  LateHost host{.late = microseconds(50)};
  constexpr int kTexts = 2'000;
  for (int text = 0; text < kTexts; ++text) {
    host.waitFor(pacing::kDrawingTimePerText);
  }
  EXPECT_EQ(host.pace.now(), kTexts * pacing::kDrawingTimePerText);
  const HostTime exactEnd = host.pace.hostTimeOf(host.pace.now());
  EXPECT_EQ(exactEnd, kStart + std::chrono::duration_cast<HostTime>(clockSpanOf(kTexts * pacing::kDrawingTimePerText)));
  EXPECT_LE(host.clock - exactEnd, microseconds(50));
}

// A present slower than a frame puts the host behind by that much; the waits
// after it end at once until the next pause has caught up.
TEST(GamePace, ABehindHostCatchesUpAtThePause) {
  LateHost host{.late = {}};
  host.waitFor(pacing::kDrawingTimePerText);
  host.clock += milliseconds(30);  // a slow present
  const GameTime behind = host.pace.now();
  host.waitFor(pacing::kDrawingTimePerText);
  host.waitFor(pacing::kDrawingTimePerText);
  EXPECT_EQ(host.pace.now(), behind + 2 * pacing::kDrawingTimePerText);
  EXPECT_GT(host.clock, host.pace.hostTimeOf(host.pace.now()));  // still behind: nothing slept
  host.waitFor(pacing::kCountingPauseStep * 1'000);              // 135 ms
  EXPECT_EQ(host.clock, host.pace.hostTimeOf(host.pace.now()));
  EXPECT_EQ(host.pace.hostTimeOf(GameTime{0}), kStart);  // the lag was caught up, not forgiven
}

struct StallCase {
  const char* name;
  HostTime stall;
  bool forgiven;
};

class Stall : public ::testing::TestWithParam<StallCase> {};

// A stopped process, a sleeping machine or a frozen page leaves a lag: above
// 100 ms game time goes on from where it stopped, so the rest of a spin does
// not rush to make up the time and its tones do not bunch up.
TEST_P(Stall, LongerThanTheCatchUpIsNotMadeUp) {
  GamePace pace{kStart};
  const GameTime deadline = pace.now() + pacing::kCountingPauseStep * 30;
  const HostTime woke = pace.hostTimeOf(deadline) + GetParam().stall;
  pace.woke(woke, deadline);
  pace.reached(deadline);
  if (GetParam().forgiven) {
    EXPECT_EQ(pace.hostTimeOf(deadline), woke);
    EXPECT_EQ(pace.gameTimeAt(woke), deadline);
  } else {
    EXPECT_EQ(pace.hostTimeOf(GameTime{0}), kStart);
  }
  EXPECT_EQ(pace.now(), deadline);
}

INSTANTIATE_TEST_SUITE_P(Lags, Stall,
                         ::testing::Values(StallCase{"OnTime", {}, false},
                                           StallCase{"CaughtUp", milliseconds(100), false},
                                           StallCase{"Stopped", milliseconds(101), true},
                                           StallCase{"ASleepingMachine", std::chrono::hours(8), true}),
                         testing::CaseName{});

TEST(GamePace, AStallBeforeTheWaitIsForgivenAtItsStart) {
  GamePace pace{kStart};
  pace.reached(GameTime{0} + pacing::kDrawingTimePerText);
  const HostTime resumed = pace.hostTimeOf(pace.now()) + seconds(3);
  const GameTime deadline = pace.now() + pacing::kCountingPauseStep * 60;
  pace.woke(resumed, deadline);
  EXPECT_EQ(pace.hostTimeOf(deadline), resumed);
}

// A key ends its wait when it comes: the game's time is the host's reading
// then, but never past the wait's end nor before the game's present.
TEST(GamePace, AKeyEndsTheWaitAtItsMoment) {
  GamePace pace{kStart};
  const GameTime deadline = GameTime{0} + kClockTick * 10;
  pace.keyCame(kStart + milliseconds(100), deadline);
  EXPECT_EQ(pace.now(), pace.gameTimeAt(kStart + milliseconds(100)));
  const GameTime before = pace.now();
  // A clock read before the last wait's end: a cycle after the wait's start,
  // later than the poll that found no key.
  pace.keyCame(kStart + milliseconds(50), deadline);
  EXPECT_EQ(pace.now(), before + GameTime{1});
  pace.keyCame(kStart + seconds(5), deadline);
  EXPECT_EQ(pace.now(), deadline);
}

// A wait for a key alone has no end to be late for, however long it takes.
TEST(GamePace, AWaitWithNoEndIsNeverLate) {
  GamePace pace{kStart};
  EXPECT_EQ(pace.hostTimeOf(GameTime::max()), HostTime::max());
  pace.woke(kStart + std::chrono::hours(2), GameTime::max());
  EXPECT_EQ(pace.hostTimeOf(GameTime{0}), kStart);
  pace.keyCame(kStart + std::chrono::hours(2), GameTime::max());
  EXPECT_EQ(pace.now(), gameTimeOf(std::chrono::hours(2)));
}

// How far the game's sound is settled, for the sound device: between waits
// the game's time; within a wait the host's clock, up to the wait's end,
// however late the host wakes from it.
TEST(GamePace, TheSoundIsSettledToTheGamesTimeAndWithinAWaitToTheClock) {
  GamePace pace{kStart};
  pace.reached(GameTime{0} + pacing::kDrawingTimePerText);
  const GameTime now = pace.now();
  EXPECT_EQ(pace.settledAt(pace.hostTimeOf(now) + milliseconds(20)), now) << "between waits";
  const GameTime deadline = now + pacing::kCountingPauseStep * 200;  // 27 ms
  pace.woke(pace.hostTimeOf(now), deadline);
  const HostTime within = pace.hostTimeOf(now) + milliseconds(10);
  EXPECT_EQ(pace.settledAt(within), pace.gameTimeAt(within));
  EXPECT_EQ(pace.settledAt(pace.hostTimeOf(deadline) + milliseconds(8)), deadline) << "the host waking late";
  pace.reached(deadline);
  EXPECT_EQ(pace.settledAt(pace.hostTimeOf(deadline) + milliseconds(8)), deadline);
  pace.woke(pace.hostTimeOf(deadline), GameTime::max());
  EXPECT_EQ(pace.settledAt(pace.hostTimeOf(deadline) + seconds(5)),
            pace.gameTimeAt(pace.hostTimeOf(deadline) + seconds(5)))
      << "a wait for a key alone";
}

// A key that ended a wait is timed no earlier than the device's last look
// within that wait, so that nothing the key sets off lands in what the
// device took as settled; still never past the wait's end.
TEST(GamePace, AKeyCountsFromTheDevicesLastLookWithinTheWait) {
  GamePace pace{kStart};
  const GameTime deadline = GameTime{0} + kClockTick * 10;
  pace.woke(kStart, deadline);
  const GameTime looked = pace.settledAt(kStart + milliseconds(40));
  pace.keyCame(kStart + milliseconds(39), deadline);  // the loop read its clock before the device looked
  EXPECT_EQ(pace.now(), looked);
  EXPECT_GE(pace.settledAt(kStart + milliseconds(41)), looked);
  pace.woke(kStart + milliseconds(41), deadline);
  pace.settledAt(kStart + seconds(2));
  pace.keyCame(kStart + milliseconds(42), deadline);
  EXPECT_EQ(pace.now(), deadline);
}

}  // namespace
}  // namespace zandorix
