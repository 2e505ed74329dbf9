// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "sounds/sound_effects.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "console/pacing.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

struct Note {
  int hertz;
  std::int64_t periods;
};

// The timeline a run of tones gives on a silent speaker: each tone follows
// the one before without a gap, the first from period 1.
std::vector<ToneEvent> backToBack(const std::vector<Note>& notes) {
  std::vector<ToneEvent> timeline;
  std::int64_t start = 1;
  for (const Note& note : notes) {
    timeline.push_back({Speaker::divisorFor(note.hertz), start, note.periods});
    start += note.periods;
  }
  return timeline;
}

std::vector<Note> ring(int low, int high) {
  return {{low, 33}, {high, 33}, {low, 33}, {high, 33}, {low, 33}, {high, 33}, {low, 33}};
}

struct EffectCase {
  const char* name;
  void (*effect)(Machine&);
  std::vector<Note> notes;

  friend void PrintTo(const EffectCase& effectCase, std::ostream* out) { *out << effectCase.name; }
};

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, PlaysItsTonesWithTheirPitchesAndLengths) {
  HeadlessHost headless;
  GetParam().effect(headless.machine());
  EXPECT_EQ(headless.tones(), backToBack(GetParam().notes));
}

TEST_P(SoundEffect, LeavesTheScreenAndTheKeyboardAlone) {
  HeadlessHost headless;
  headless.type("Q");
  const Screen before = headless.screen();
  GetParam().effect(headless.machine());
  EXPECT_EQ(headless.screen().revision(), before.revision());
  // The key typed meanwhile waits for the caller's next poll.
  EXPECT_EQ(headless.machine().console.pollKey(), "Q");
}

INSTANTIATE_TEST_SUITE_P(PitchesAndTicks, SoundEffect,
                         ::testing::Values(EffectCase{"ringHigh", ringHigh, ring(1260, 1530)},  // 1 tick = 33 periods
                                           EffectCase{"ringLow", ringLow, ring(260, 430)},
                                           EffectCase{"oneNote", oneNote, {{1750, 66}}},
                                           // the pause of 100 steps is shorter than the first horn
                                           EffectCase{"fogHorn", fogHorn, {{65, 330}, {40, 660}}}),
                         testing::CaseName{});

TEST(Rings, ReturnWithTheirLastTwoTonesStillToSound) {
  for (void (*effect)(Machine&) : {ringHigh, ringLow}) {
    HeadlessHost headless;
    effect(headless.machine());
    const auto& tones = headless.tones();
    ASSERT_EQ(tones.size(), 7U);
    // The last call waits until the fifth tone is in its last period.
    EXPECT_EQ(periodAt(headless.now()), tones[4].startPeriod + tones[4].periods - 1);
    EXPECT_GT(startOfPeriod(tones[5].startPeriod), headless.now());
  }
}

TEST(FogHorn, ReturnsWhileItsLowHornIsStillToSound) {
  HeadlessHost headless;
  fogHorn(headless.machine());
  const auto& tones = headless.tones();
  ASSERT_EQ(tones.size(), 2U);
  // The second call waits out the first horn but never its own.
  EXPECT_EQ(periodAt(headless.now()), tones[0].startPeriod + tones[0].periods - 1);
  EXPECT_GT(startOfPeriod(tones[1].startPeriod), headless.now());
}

TEST(OneNote, ReturnsAtOnce) {
  HeadlessHost headless;
  oneNote(headless.machine());
  EXPECT_EQ(headless.now(), GameTime{0});
}

TEST(TwoNotesSame, SoundsItsSecondNoteAfterThePauseOf500Steps) {
  HeadlessHost headless;
  twoNotesSame(headless.machine());
  const GameTime pauseEnd = pacing::kCountingPauseStep * 500;
  const std::uint16_t divisor = Speaker::divisorFor(790);
  // The pause outlasts the first note, so the speaker falls idle and the
  // second note starts in the period after the pause; the call returns at once.
  ASSERT_LT(startOfPeriod(34), pauseEnd);
  EXPECT_EQ(headless.tones(), (std::vector<ToneEvent>{{divisor, 1, 33}, {divisor, periodAt(pauseEnd) + 1, 33}}));
  EXPECT_EQ(headless.now(), pauseEnd);
}

TEST(TwoNotesSame, ThreeCallsGiveThreePairs) {
  HeadlessHost headless;
  for (int screen = 0; screen < 3; ++screen) {
    twoNotesSame(headless.machine());
  }
  ASSERT_EQ(headless.tones().size(), 6U);
  for (const ToneEvent& tone : headless.tones()) {
    EXPECT_EQ(tone.divisor, Speaker::divisorFor(790));
    EXPECT_EQ(tone.periods, 33);
  }
}

}  // namespace
}  // namespace zandorix
