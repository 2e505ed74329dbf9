// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/speaker_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_measure.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using namespace sound_measure;

constexpr double kAmplitude = SpeakerSynth::kAmplitude;

std::uint16_t divisorOf(double frequencyHz) {
  return static_cast<std::uint16_t>(kTimerInputHz / frequencyHz);
}

TEST(SamplePlacement, APeriodStartsAtTheNearestSample) {
  for (std::int64_t period = 0; period < 200'000; period += 7) {
    const long double exact = static_cast<long double>(period) * 2048.0L * 48'000.0L / 1'193'180.0L;
    ASSERT_EQ(sampleAtPeriod(period), std::llround(exact)) << "period " << period;
  }
  EXPECT_EQ(sampleAtPeriod(1), 82);      // 82.39
  EXPECT_EQ(sampleAtPeriod(33), 2'719);  // one tick's tone: 2,718.9 samples
}

struct ToneCase {
  double frequencyHz;
  std::int64_t startPeriod;
  std::int64_t periods;

  friend void PrintTo(const ToneCase& tone, std::ostream* out) {
    *out << tone.frequencyHz << " Hz from period " << tone.startPeriod << " for " << tone.periods;
  }
};

struct NamedByTone {
  std::string operator()(const ::testing::TestParamInfo<ToneCase>& row) const {
    return testing::identifierOf(static_cast<float>(row.param.frequencyHz)) + "HzFor" +
           std::to_string(row.param.periods) + "Periods";
  }
};

class SingleTone : public ::testing::TestWithParam<ToneCase> {
 protected:
  ToneEvent event() const { return {divisorOf(GetParam().frequencyHz), GetParam().startPeriod, GetParam().periods}; }
  std::int64_t startSample() const { return sampleAtPeriod(GetParam().startPeriod); }
  std::int64_t endSample() const { return sampleAtPeriod(GetParam().startPeriod + GetParam().periods); }
};

// Nothing sounds outside the tone's samples; inside, its faded ends are
// still heard (a high wave may pass through zero on its very first or last
// sample, so those two may be 0).
TEST_P(SingleTone, SoundsOnExactlyTheSamplesOfItsPeriods) {
  const auto samples = render({event()}, endSample() + 500);
  const Span span = soundingSpan(samples);
  EXPECT_GE(span.first, startSample());
  EXPECT_LE(span.first, startSample() + 1);
  EXPECT_LE(span.end, endSample());
  EXPECT_GE(span.end, endSample() - 1);
}

INSTANTIATE_TEST_SUITE_P(GameTones, SingleTone,
                         ::testing::Values(ToneCase{1'000, 1, 1}, ToneCase{40, 3, 660}, ToneCase{260, 17, 33},
                                           ToneCase{1'750, 5, 66}, ToneCase{15'000, 9, 4}, ToneCase{19'000, 1, 4},
                                           ToneCase{13'000, 2, 18}),
                         NamedByTone{});

// Long enough to measure a pitch from.
class LongTone : public SingleTone {};

TEST_P(LongTone, HasThePitchOfItsDivisor) {
  const auto samples = render({event()}, endSample());
  const double expectedHz = toneFrequencyHz(event().divisor);
  const double measuredHz = frequencyFromCrossings(samples, startSample() + 100, endSample() - 100, kSampleRateHz);
  EXPECT_NEAR(measuredHz, expectedHz, expectedHz * 0.001);
  EXPECT_NEAR(amplitudeAt(samples, startSample() + 100, endSample() - startSample() - 200, expectedHz),
              kAmplitude * 4.0 / std::numbers::pi, kAmplitude * 0.05);
}

INSTANTIATE_TEST_SUITE_P(GameTones, LongTone,
                         ::testing::Values(ToneCase{40, 3, 660}, ToneCase{260, 17, 330}, ToneCase{1'260, 100, 330},
                                           ToneCase{1'750, 5, 165}, ToneCase{13'000, 2, 165}, ToneCase{15'000, 9, 330}),
                         NamedByTone{});

// Only the fundamental of a 15 kHz square lies below 20 kHz; its harmonics
// (45, 75, 105 kHz...) must not fold back to 2.7, 20.5, 9.7 kHz... Nor may
// those of lower tones whose harmonics reach past 24 kHz.
class Aliasing : public ::testing::TestWithParam<double> {};

TEST_P(Aliasing, MirrorTonesStayFarBelowTheFundamental) {
  const std::uint16_t divisor = divisorOf(GetParam());
  const double fundamentalHz = toneFrequencyHz(divisor);
  const auto samples = render({{divisor, 0, 660}}, sampleAtPeriod(660));
  const std::int64_t first = 1'000;
  const std::int64_t count = 24'000;
  const double fundamental = amplitudeAt(samples, first, count, fundamentalHz);

  double worstDecibels = -200.0;
  double worstHz = 0.0;
  for (int harmonic = 1; harmonic < 400; harmonic += 2) {
    const double harmonicHz = fundamentalHz * harmonic;
    if (harmonicHz < 24'000.0) {
      continue;  // a true harmonic, not a mirror
    }
    const double folded = std::abs(harmonicHz - 48'000.0 * std::round(harmonicHz / 48'000.0));
    bool nearTrueHarmonic = false;
    for (int trueHarmonic = 1; fundamentalHz * trueHarmonic < 24'000.0; trueHarmonic += 2) {
      nearTrueHarmonic = nearTrueHarmonic || std::abs(fundamentalHz * trueHarmonic - folded) < 50.0;
    }
    if (folded > kHighestAudibleHz || folded < 50.0 || nearTrueHarmonic) {
      continue;
    }
    const double level = decibels(amplitudeAt(samples, first, count, folded) / fundamental);
    if (level > worstDecibels) {
      worstDecibels = level;
      worstHz = folded;
    }
  }
  std::printf("%.1f Hz: worst mirror tone %.1f dB at %.0f Hz\n", fundamentalHz, worstDecibels, worstHz);
  EXPECT_LT(worstDecibels, -80.0) << "at " << worstHz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(HighTones, Aliasing, ::testing::Values(15'000.0, 13'000.0, 9'000.0, 4'000.0, 1'750.0),
                         [](const ::testing::TestParamInfo<double>& row) {
                           return testing::identifierOf(static_cast<float>(row.param)) + "Hz";
                         });

TEST(SilentDivisors, AboveTwentyKilohertzNothingSounds) {
  struct Case {
    std::uint16_t divisor;
    bool heard;
  };
  for (const Case c : {Case{18, false}, Case{59, false}, Case{60, true}, Case{0, false}}) {
    const auto samples = render({{c.divisor, 0, 33}}, 3'000);
    EXPECT_EQ(soundingSpan(samples).end != 0, c.heard) << "divisor " << c.divisor;
  }
}

TEST(SilentDivisors, ASilentToneSplitsAChainButKeepsItsTime) {
  const std::uint16_t low = divisorOf(500);
  const auto samples = render({{low, 0, 10}, {18, 10, 10}, {low, 20, 10}}, sampleAtPeriod(31));
  const auto silent =
      std::vector<std::int16_t>(samples.begin() + sampleAtPeriod(10), samples.begin() + sampleAtPeriod(20));
  EXPECT_EQ(soundingSpan(silent).end, 0);
  EXPECT_NE(samples[static_cast<std::size_t>(sampleAtPeriod(10) - 1)], 0);
  EXPECT_NE(samples[static_cast<std::size_t>(sampleAtPeriod(20))], 0);
}

// A click is a jump the wave itself would not make. At the start and end of a
// low tone (no edge of the wave near) the fade keeps every step small; a
// tone switched on at full height would jump by the whole amplitude.
TEST(Clicks, StartAndStopFadeWithoutAJump) {
  const std::uint16_t divisor = divisorOf(100);  // half a cycle is 240 samples
  const auto samples = render({{divisor, 0, 33}}, 3'000);
  const std::int64_t end = sampleAtPeriod(33);
  const int ramp = SpeakerSynth::kRampSamples;
  const int startStep = largestStep(samples, 0, ramp + 2);
  const int stopStep = largestStep(samples, end - ramp - 2, end + 2);
  std::printf("largest step at start %d, at stop %d (amplitude %.0f)\n", startStep, stopStep, kAmplitude);
  EXPECT_LT(startStep, 0.05 * kAmplitude);
  EXPECT_LT(stopStep, 0.05 * kAmplitude);
}

// The wave runs on through a change of pitch: where neither wave has an edge
// near the boundary, the boundary shows no jump (a wave restarted at each
// tone would jump from its low half to its high one).
TEST(Clicks, PitchChangesInAChainKeepTheWaveGoing) {
  const std::uint16_t a = divisorOf(200);
  const std::uint16_t b = divisorOf(310);
  int boundariesChecked = 0;
  for (std::int64_t periods = 5; periods < 60; ++periods) {
    const std::int64_t boundary = sampleAtPeriod(periods);
    const auto samples = render({{a, 0, periods}, {b, periods, 20}}, sampleAtPeriod(periods + 20));
    // Where the first wave's cycle stands at the boundary.
    const double cycles = static_cast<double>(boundary) * toneFrequencyHz(a) / kSampleRateHz;
    const double inCycle = cycles - std::floor(cycles);
    const double edgeDistance = std::min({inCycle, std::abs(inCycle - 0.5), 1.0 - inCycle});
    const double samplesPerCycle = kSampleRateHz / toneFrequencyHz(b);  // the shorter cycle
    if (edgeDistance * samplesPerCycle < 20.0) {
      continue;
    }
    ++boundariesChecked;
    EXPECT_LT(largestStep(samples, boundary - 3, boundary + 4), 0.03 * kAmplitude) << "after " << periods << " periods";
  }
  EXPECT_GT(boundariesChecked, 20);
}

TEST(Clicks, AChainFadesOnlyAtItsEnds) {
  const std::uint16_t a = divisorOf(1'260);
  const std::uint16_t b = divisorOf(1'530);
  std::vector<ToneEvent> chain;
  for (std::int64_t tone = 0; tone < 7; ++tone) {
    chain.push_back({tone % 2 == 0 ? a : b, 1 + tone * 33, 33});
  }
  const auto samples = render(chain, sampleAtPeriod(240));
  for (std::int64_t tone = 1; tone < 7; ++tone) {
    const std::int64_t boundary = sampleAtPeriod(1 + tone * 33);
    int peak = 0;
    for (std::int64_t n = boundary - 20; n < boundary + 20; ++n) {
      peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(n)]));
    }
    EXPECT_GT(peak, 0.9 * kAmplitude) << "boundary before tone " << tone;
  }
}

TEST(SilenceFrom, CutsTheToneThatSoundsAndDropsTheRest) {
  SpeakerSynth synth;
  const std::uint16_t divisor = divisorOf(800);
  synth.add({divisor, 0, 33});
  synth.add({divisor, 33, 33});
  synth.silenceFrom(1'000);
  std::vector<std::int16_t> samples(6'000);
  synth.render(samples);
  EXPECT_EQ(soundingSpan(samples).end, 1'000);
  EXPECT_EQ(synth.soundEnd(), 1'000);
}

TEST(SilenceFrom, ACutThatComesLateFadesOutInsteadOfJumping) {
  SpeakerSynth synth;
  synth.add({divisorOf(100), 0, 330});
  std::vector<std::int16_t> samples(3'000);
  synth.render(std::span(samples).first(2'000));
  synth.silenceFrom(500);
  synth.render(std::span(samples).subspan(2'000));
  EXPECT_EQ(soundingSpan(samples).end, 2'000 + SpeakerSynth::kRampSamples);
  EXPECT_LT(largestStep(samples, 1'990, 2'100), 0.05 * kAmplitude);
}

}  // namespace
}  // namespace zandorix
