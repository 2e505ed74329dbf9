// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/paced_host.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "console/pacing.hpp"
#include "console/screen.hpp"
#include "platform/host/late_front_end.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

using testing::kStart;
using testing::LateFrontEnd;
using testing::NotedSound;

class Host : public ::testing::Test {
 protected:
  void SetUp() override { frontEnd.show(screen); }

  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, microseconds(60)};
  Screen screen;
};

// The spin's drawing: a wait after every text, each woken 60 us late. The
// game's time is exact, the host's clock no more than one lateness behind it,
// and the picture goes out about every 10 ms, not after every text.
TEST_F(Host, DrawsOnTheGamesOwnTime) {
  constexpr int kTexts = 1'000;
  for (int text = 0; text < kTexts; ++text) {
    screen.set(1, 1 + text % 80, {.code = 'x', .foreground = 7, .background = 0});
    frontEnd.waitUntil(frontEnd.now() + pacing::kDrawingTimePerText);
  }
  EXPECT_EQ(frontEnd.now(), kTexts * pacing::kDrawingTimePerText);
  EXPECT_LE(frontEnd.clock - pace.hostTimeOf(frontEnd.now()), microseconds(60));
  ASSERT_GE(frontEnd.presents.size(), 2U);
  for (std::size_t present = 1; present < frontEnd.presents.size(); ++present) {
    EXPECT_GE(frontEnd.presents[present] - frontEnd.presents[present - 1], milliseconds(10));
  }
  EXPECT_LT(frontEnd.presents.size(), static_cast<std::size_t>(kTexts) / 10);
}

// A still screen at a wait for a key alone: the picture once, then one sleep
// with no moment to wake at; the key ends the wait at its own time.
TEST_F(Host, AStillKeyWaitSleepsUntilTheKey) {
  frontEnd.typeAt(kStart + std::chrono::seconds(40), 'S');
  frontEnd.waitForKey(GameTime::max());
  EXPECT_EQ(frontEnd.presents.size(), 1U);
  ASSERT_EQ(frontEnd.sleeps.size(), 1U);
  EXPECT_EQ(frontEnd.sleeps.front(), std::nullopt);
  EXPECT_EQ(frontEnd.now(), pace.gameTimeAt(kStart + std::chrono::seconds(40)));
  EXPECT_EQ(frontEnd.takeTypedKey(), Keystroke::character('S'));
}

// Something blinking on screen wakes the host at each turn of its blink,
// and at nothing else, until the key.
TEST_F(Host, ABlinkingKeyWaitWakesAtEachTurn) {
  screen.set(22, 72, {.code = 'H', .foreground = 0, .background = 7, .blink = true});
  frontEnd.typeAt(kStart + milliseconds(1'000), ' ');
  frontEnd.waitForKey(GameTime::max());
  ASSERT_FALSE(frontEnd.sleeps.empty());
  for (const std::optional<HostTime>& wake : frontEnd.sleeps) {
    ASSERT_TRUE(wake.has_value());
  }
  // A turn every 228.3 ms: four in the second before the key, a picture each.
  EXPECT_EQ(frontEnd.sleeps.size(), 5U);
  EXPECT_EQ(frontEnd.presents.size(), 5U);
}

// The sound's work is done before every sleep of a wait for a pause, and no
// sleep goes past the wake it wants: a wake every 7 ms in a still pause of
// 50 ms, each asked for from where the last left off, the pause's end on time.
TEST_F(Host, NoSleepPassesTheSoundsWake) {
  NotedSound sound(milliseconds(7));
  frontEnd.setSound(&sound);
  const GameTime deadline = gameTimeOf(milliseconds(50));
  frontEnd.waitUntil(deadline);
  EXPECT_EQ(frontEnd.now(), deadline);
  ASSERT_EQ(sound.calls.size(), frontEnd.sleeps.size());
  const HostTime end = pace.hostTimeOf(deadline);
  for (std::size_t sleep = 0; sleep < frontEnd.sleeps.size(); ++sleep) {
    const NotedSound::Call& call = sound.calls[sleep];
    EXPECT_EQ(frontEnd.sleeps[sleep], std::min(call.now + milliseconds(7), end)) << "sleep " << sleep;
    EXPECT_FALSE(call.keyWait);
    // What the sound can have heard: the host's clock in game time, within the wait.
    EXPECT_EQ(call.heard, std::min(pace.gameTimeAt(call.now), deadline));
  }
  // 50 ms in steps of 7 ms and the wakes' lateness: eight sleeps.
  EXPECT_EQ(frontEnd.sleeps.size(), 8U);
}

struct KeyWaitSoundCase {
  const char* name;
  bool withSound;
  std::optional<HostTime> soundEvery;
  std::size_t sleeps;  // in the 40 s until the key
  bool timed;          // each sleep with a moment to wake at
};

class KeyWaitSound : public Host, public ::testing::WithParamInterface<KeyWaitSoundCase> {};

// A still key wait sleeps until the key unless the sound wants to be called
// meanwhile: the host then wakes for it, and tells it that the game waits for
// a key. The key ends the wait at its own time in every case.
TEST_P(KeyWaitSound, WakesOnlyForTheSound) {
  const KeyWaitSoundCase& sample = GetParam();
  NotedSound sound(sample.soundEvery);
  if (sample.withSound) {
    frontEnd.setSound(&sound);
  }
  frontEnd.typeAt(kStart + seconds(40), 'S');
  frontEnd.waitForKey(GameTime::max());
  ASSERT_EQ(frontEnd.sleeps.size(), sample.sleeps);
  for (const std::optional<HostTime>& wake : frontEnd.sleeps) {
    EXPECT_EQ(wake.has_value(), sample.timed);
  }
  EXPECT_EQ(sound.calls.size(), sample.withSound ? sample.sleeps : 0U);
  for (const NotedSound::Call& call : sound.calls) {
    EXPECT_TRUE(call.keyWait);
    EXPECT_EQ(call.heard, pace.gameTimeAt(call.now));
  }
  EXPECT_EQ(frontEnd.now(), pace.gameTimeAt(kStart + seconds(40)));
  EXPECT_EQ(frontEnd.presents.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Sounds, KeyWaitSound,
                         ::testing::Values(KeyWaitSoundCase{"NoSound", false, std::nullopt, 1, false},
                                           KeyWaitSoundCase{"SoundAtRest", true, std::nullopt, 1, false},
                                           KeyWaitSoundCase{"SoundAtWork", true, seconds(1), 40, true}),
                         testing::CaseName());

struct BellCase {
  const char* name;
  HostTime late;       // how late the front-end's sleeps wake
  HostTime refusedAt;  // after the wait's start
  bool forKey;
  bool atTheEnd;  // the bell's time held to the wait's end
};

class BellTime : public ::testing::TestWithParam<BellCase> {};

// A key refused within a wait rings the sound's bell at the game's time that
// the host's clock has reached in the wait, and never past the wait's end.
TEST_P(BellTime, IsWhatTheSoundCanHaveHeard) {
  const BellCase& sample = GetParam();
  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, sample.late};
  Screen screen;
  frontEnd.show(screen);
  NotedSound sound(std::nullopt);
  frontEnd.setSound(&sound);
  frontEnd.waitUntil(gameTimeOf(milliseconds(100)));
  const GameTime start = frontEnd.now();
  const HostTime hostStart = pace.hostTimeOf(start);
  frontEnd.refuseAt(hostStart + sample.refusedAt);
  const GameTime deadline = start + gameTimeOf(milliseconds(20));
  if (sample.forKey) {
    frontEnd.waitForKey(deadline);
  } else {
    frontEnd.waitUntil(deadline);
  }
  ASSERT_EQ(sound.bells.size(), 1U);
  EXPECT_EQ(sound.bells.front(), sample.atTheEnd ? deadline : pace.gameTimeAt(hostStart + sample.refusedAt));
  // Between waits, however far the host's clock has run on, the bell rings
  // at the game's time.
  frontEnd.clock += seconds(1);
  frontEnd.ringBell();
  ASSERT_EQ(sound.bells.size(), 2U);
  EXPECT_EQ(sound.bells.back(), frontEnd.now());
}

INSTANTIATE_TEST_SUITE_P(Waits, BellTime,
                         ::testing::Values(BellCase{"InAPause", microseconds(60), milliseconds(5), false, false},
                                           BellCase{"InAKeyWait", microseconds(60), milliseconds(12), true, false},
                                           // The host's sleep to the end woke 6 ms late, and the key came then.
                                           BellCase{"AfterTheEndOfALateWait", milliseconds(6), milliseconds(23), false,
                                                    true}),
                         testing::CaseName());

}  // namespace
}  // namespace zandorix
