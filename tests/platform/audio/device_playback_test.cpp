// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_playback.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/band_limited_step.hpp"
#include "platform/audio/bell_voice.hpp"
#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_measure.hpp"
#include "platform/audio/speaker_audio.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

using namespace sound_measure;

constexpr std::int64_t kDelay = 1'136;
constexpr std::size_t kBuffer = 1'024;

GameTime timeOfSample(double sample) {
  return GameTime{static_cast<std::int64_t>(sample * kTimerInputHz / kSampleRateHz)};
}

// A device that asks for a buffer whenever its clock has played one, with
// the game's time at that moment, up to which the game's sound is settled;
// everything it played, in order.
class Device : public ::testing::Test {
 protected:
  // One buffer asked for when the game is at `gameSample`.
  void fillAt(double gameSample) {
    std::vector<std::int16_t> buffer(kBuffer);
    playback.fill(buffer, timeOfSample(gameSample), timeOfSample(gameSample));
    if (played.empty()) {
      firstGameSample = playback.position() - static_cast<std::int64_t>(kBuffer);
    }
    positions.push_back(playback.position());
    played.insert(played.end(), buffer.begin(), buffer.end());
  }

  DevicePlayback playback{kDelay};
  std::vector<std::int16_t> played;
  std::vector<std::int64_t> positions;
  std::int64_t firstGameSample = 0;
};

TEST_F(Device, PlaysTheGameSoundAFixedDelayBehindSampleForSample) {
  const ToneEvent tone{946, 30, 33};
  fillAt(2'000.0);
  ASSERT_EQ(firstGameSample, 2'000 - kDelay);
  playback.toneScheduled(tone);
  for (int call = 1; call < 12; ++call) {
    fillAt(2'000.0 + call * static_cast<double>(kBuffer));
  }
  const auto reference = render({tone}, firstGameSample + static_cast<std::int64_t>(played.size()));
  const std::vector<std::int16_t> expected(reference.begin() + firstGameSample, reference.end());
  EXPECT_EQ(played, expected);
}

// The bell rung in the middle of a tone: the tone plays sample for sample as
// without it, with the beep added on top from the bell's period, at the same
// delay behind the game.
TEST_F(Device, TheBellSoundsOnTopOfTheSpeakerAtTheSameDelay) {
  const ToneEvent tone{946, 30, 300};
  fillAt(2'000.0);
  playback.toneScheduled(tone);
  const GameTime ring = timeOfSample(20'000.0);
  for (int call = 1; call < 40; ++call) {
    const double gameNow = 2'000.0 + call * static_cast<double>(kBuffer);
    if (timeOfSample(gameNow) >= ring && timeOfSample(gameNow - static_cast<double>(kBuffer)) < ring) {
      playback.bellRung(ring);
    }
    fillAt(gameNow);
  }
  const auto end = firstGameSample + static_cast<std::int64_t>(played.size());
  const auto speaker = render({tone}, end);
  BellVoice bell;
  bell.ring(ring);
  std::vector<std::int16_t> beep(static_cast<std::size_t>(end));
  bell.mixInto(beep);
  ASSERT_GT(soundingSpan(beep).end, soundingSpan(beep).first);
  for (std::size_t i = 0; i < played.size(); ++i) {
    const auto game = static_cast<std::size_t>(firstGameSample) + i;
    ASSERT_EQ(played[i], speaker[game] + beep[game]) << "game sample " << game;
  }
}

TEST_F(Device, ATonePlayedAtTheLatestCallBeforeItsStartIsHeardInFull) {
  const ToneEvent tone{779, 20, 33};
  const auto start = static_cast<double>(sampleAtPeriod(tone.startPeriod));
  bool queued = false;
  for (int call = 0; call < 8; ++call) {
    const double gameNow = call * static_cast<double>(kBuffer);
    // The speaker queues a tone at the latest one period before its start.
    if (!queued && gameNow >= start - 82.0) {
      playback.toneScheduled(tone);
      queued = true;
    }
    fillAt(gameNow);
  }
  const Span heard = soundingSpan(played);
  EXPECT_EQ(heard.first + firstGameSample, sampleAtPeriod(tone.startPeriod));
  EXPECT_EQ(heard.end + firstGameSample, sampleAtPeriod(tone.startPeriod + tone.periods));
}

TEST_F(Device, ALateToneIsShortenedAndTheNextKeepsItsPlace) {
  const ToneEvent late{946, 10, 33};
  const ToneEvent next{779, 60, 33};
  for (int call = 0; call < 10; ++call) {
    // Both arrive when the device has played the first 1,100 samples of the first.
    if (call == 3) {
      playback.toneScheduled(late);
      playback.toneScheduled(next);
    }
    fillAt(call * static_cast<double>(kBuffer));
  }
  const std::int64_t arrivedAt = 3 * static_cast<std::int64_t>(kBuffer) - kDelay;
  ASSERT_GT(arrivedAt, sampleAtPeriod(late.startPeriod));
  const Span heard = soundingSpan(played);
  // Heard from the first buffer after it arrived, as soon as the wave's
  // look-ahead has reached it.
  EXPECT_GE(heard.first + firstGameSample, arrivedAt);
  EXPECT_LE(heard.first + firstGameSample, arrivedAt + BandLimitedStep::kHalfTaps);
  EXPECT_EQ(heard.end + firstGameSample, sampleAtPeriod(next.startPeriod + next.periods));
  const auto reference = render({next}, sampleAtPeriod(next.startPeriod + next.periods));
  for (std::int64_t n = sampleAtPeriod(next.startPeriod) - 100; n < sampleAtPeriod(next.startPeriod + next.periods);
       ++n) {
    ASSERT_EQ(played[static_cast<std::size_t>(n - firstGameSample)], reference[static_cast<std::size_t>(n)]) << n;
  }
}

// A device that comes late: the game has queued `fillers` one-period tones
// back to back (a sweep) and, a period after them, a call of three longer
// tones, and the device's first buffer is asked for `periodsIn` periods into
// the call. Within kWholeStartSamples of the call's start it plays the call
// from its start, whole; later, from that moment, fading in.
struct LateCase {
  const char* name;
  int fillers;
  int periodsIn;
};

class LateDevice : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateDevice, FindsTheTonesStillToSoundInTheirPlaces) {
  std::vector<ToneEvent> tones;
  std::int64_t period = 10;
  for (int filler = 0; filler < GetParam().fillers; ++filler) {
    tones.push_back({static_cast<std::uint16_t>(filler % 2 == 0 ? 1'000 : 1'200), period, 1});
    ++period;
  }
  ++period;
  const std::int64_t callStart = period;
  std::vector<ToneEvent> call;
  for (const int divisor : {947, 780, 947}) {
    call.push_back({static_cast<std::uint16_t>(divisor), period, 33});
    period += 33;
  }
  tones.insert(tones.end(), call.begin(), call.end());
  DevicePlayback playback{kDelay};
  for (const ToneEvent& tone : tones) {
    playback.toneScheduled(tone);
  }

  const std::int64_t wanted = sampleAtPeriod(callStart + GetParam().periodsIn);
  const std::int64_t endSample = sampleAtPeriod(period);
  std::vector<std::int16_t> played;
  std::vector<std::int16_t> buffer(kBuffer);
  std::int64_t firstSample = 0;
  for (std::int64_t at = wanted; at < endSample + 8'000; at += static_cast<std::int64_t>(kBuffer)) {
    const GameTime now = timeOfSample(static_cast<double>(at + kDelay));
    playback.fill(buffer, now, now);
    if (played.empty()) {
      firstSample = playback.position() - static_cast<std::int64_t>(kBuffer);
    }
    played.insert(played.end(), buffer.begin(), buffer.end());
  }

  const Span heard = soundingSpan(played);
  EXPECT_EQ(heard.first, 0);
  EXPECT_LT(std::abs(played[0]), SpeakerSynth::kAmplitude / 10);  // no click
  if (wanted - sampleAtPeriod(callStart) <= DevicePlayback::kWholeStartSamples) {
    ASSERT_EQ(firstSample, sampleAtPeriod(callStart));
    const auto reference = render(call, endSample);
    const std::vector<std::int16_t> whole(reference.begin() + firstSample, reference.end());
    EXPECT_EQ(std::vector<std::int16_t>(played.begin(), played.begin() + std::ssize(whole)), whole);
    return;
  }
  ASSERT_EQ(firstSample, wanted);
  EXPECT_EQ(heard.end + firstSample, endSample);
  // Each tone at its pitch between its own boundaries.
  for (const ToneEvent& tone : call) {
    const std::int64_t first = std::max(sampleAtPeriod(tone.startPeriod), firstSample + 48) - firstSample;
    const std::int64_t last = sampleAtPeriod(tone.startPeriod + tone.periods) - firstSample;
    if (last - first > 100) {
      EXPECT_NEAR(frequencyFromCrossings(played, first + 8, last - 8, kSampleRateHz), toneFrequencyHz(tone.divisor),
                  0.005 * toneFrequencyHz(tone.divisor));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Queued, LateDevice,
                         ::testing::Values(LateCase{"AFewTonesBefore", 4, 16},
                                           LateCase{"MoreThanTheTimelineHolds", 600, 16},
                                           LateCase{"MoreThanTheQueueHolds", 5'000, 16},
                                           LateCase{"LongAfterTheCallsStart", 4, 75}),
                         [](const auto& row) { return std::string(row.param.name); });

struct ClockCase {
  double deviceRate;  // device samples per game sample
  double jitterSamples;

  friend void PrintTo(const ClockCase& clock, std::ostream* out) {
    *out << "device clock x" << clock.deviceRate << ", calls uneven by " << clock.jitterSamples << " samples";
  }
};

class DeviceClock : public ::testing::TestWithParam<ClockCase> {};

// The device's clock never quite matches the game's, and its calls come
// unevenly: playback follows the game's clock within the silences between
// tones, and every tone is heard whole.
TEST_P(DeviceClock, PlaybackFollowsTheGameWithinTheSilences) {
  // The delay leaves room for the calls' unevenness.
  const std::int64_t delay = kDelay + static_cast<std::int64_t>(GetParam().jitterSamples);
  DevicePlayback playback{delay};
  std::vector<std::int16_t> buffer(kBuffer);
  std::vector<std::int16_t> played;
  std::vector<ToneEvent> tones;
  double worstOffset = 0.0;
  for (int call = 0; call < 6'000; ++call) {  // about two minutes
    const double deviceSample = static_cast<double>(call) * static_cast<double>(kBuffer);
    const double jitter = GetParam().jitterSamples * ((call * 7'919) % 101 - 50) / 50.0;
    const double gameSample = deviceSample / GetParam().deviceRate + jitter;
    // A tone of 113 ms every half second, queued a period before its start.
    const std::int64_t nextPeriod = (static_cast<std::int64_t>(gameSample) * kTimerInputHz / kSampleRateHz / 2'048);
    if (nextPeriod % 290 == 200 && (tones.empty() || tones.back().startPeriod != nextPeriod + 1)) {
      tones.push_back({946, nextPeriod + 1, 66});
      playback.toneScheduled(tones.back());
    }
    const GameTime now = timeOfSample(gameSample);
    playback.fill(buffer, now, now);
    played.insert(played.end(), buffer.begin(), buffer.end());
    if (call > 1'000) {
      // Where the buffer just played should have ended.
      const double wantedEnd = gameSample - static_cast<double>(delay) + static_cast<double>(kBuffer);
      const double offset = wantedEnd - static_cast<double>(playback.position());
      worstOffset = std::max(worstOffset, std::abs(offset) - GetParam().jitterSamples);
    }
  }
  EXPECT_LT(worstOffset, 3 * DevicePlayback::kDriftSamples);
  const auto reference = render(tones, sampleAtPeriod(tones.back().startPeriod + tones.back().periods));
  std::vector<std::int16_t> heard;
  std::vector<std::int16_t> expected;
  std::ranges::copy_if(played, std::back_inserter(heard), [](std::int16_t sample) { return sample != 0; });
  std::ranges::copy_if(reference, std::back_inserter(expected), [](std::int16_t sample) { return sample != 0; });
  ASSERT_GE(heard.size(), expected.size());
  heard.resize(expected.size());
  EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DeviceClock,
                         ::testing::Values(ClockCase{1.0, 0.0}, ClockCase{1.0002, 0.0}, ClockCase{0.9998, 0.0},
                                           ClockCase{1.0001, 300.0}),
                         [](const ::testing::TestParamInfo<ClockCase>& row) {
                           return "Rate" + testing::identifierOf(static_cast<float>(row.param.deviceRate)) + "Jitter" +
                                  testing::identifierOf(static_cast<float>(row.param.jitterSamples));
                         });

// Where each burst of sound begins in what a device played.
std::vector<std::size_t> onsets(const std::vector<std::int16_t>& played) {
  std::vector<std::size_t> found;
  std::size_t quiet = 48;
  for (std::size_t sample = 0; sample < played.size(); ++sample) {
    if (played[sample] == 0) {
      ++quiet;
    } else {
      if (quiet >= 48) {
        found.push_back(sample);
      }
      quiet = 0;
    }
  }
  return found;
}

// A fresh stream's server takes the buffers of its own latency at once
// (four here), then one each time it has played one: the device's first
// calls come early. Playback finds its place at the server's pace within
// the first tenth of a second or so, in the silence there, and moves
// nothing after: the clicks that follow are heard exactly their game time
// apart, as the lever's and the reels' are.
TEST(FreshStream, FindsItsPlaceBeforeTheClicksThatFollow) {
  constexpr std::int64_t kStreamBuffer = 512;
  constexpr int kServerBuffers = 4;
  DevicePlayback playback{kDelay};
  // A click at 0.1 s, then one every 0.6 s for five seconds: 56.6 ms each.
  std::vector<ToneEvent> clicks;
  for (std::int64_t period = 58; period < 2'913; period += 349) {
    clicks.push_back({946, period, 33});
  }
  std::size_t queued = 0;
  std::vector<std::int16_t> played;
  std::vector<std::int16_t> buffer(kStreamBuffer);
  const auto firstCall = static_cast<double>(sampleAtPeriod(clicks.front().startPeriod));
  for (int call = 0; call < 500; ++call) {
    // The server's first buffers all asked for at the first call.
    const int steady = std::max(call - (kServerBuffers - 1), 0);
    const double gameSample = firstCall + static_cast<double>(steady) * static_cast<double>(kStreamBuffer);
    while (queued < clicks.size() &&
           static_cast<double>(sampleAtPeriod(clicks[queued].startPeriod - 1)) <= gameSample) {
      playback.toneScheduled(clicks[queued++]);
    }
    playback.fill(buffer, timeOfSample(gameSample), timeOfSample(gameSample));
    played.insert(played.end(), buffer.begin(), buffer.end());
  }
  const std::vector<std::size_t> heard = onsets(played);
  ASSERT_EQ(heard.size(), clicks.size());
  for (std::size_t click = 2; click < clicks.size(); ++click) {
    const std::int64_t apart = sampleAtPeriod(clicks[click].startPeriod) - sampleAtPeriod(clicks[1].startPeriod);
    EXPECT_EQ(static_cast<std::int64_t>(heard[click] - heard[1]), apart) << "click " << click + 1;
  }
}

// Where PipeWire runs at its default quantum of 1,024 samples (as it does in
// a virtual machine), a fresh stream's server takes four buffers of 512 at
// its first two calls, before the game has gone on more than a few
// milliseconds, then two at a time, a cycle apart. A tone that starts just
// after the device opens is heard whole at the device's delay, with no hold
// inside it.
TEST(FreshStream, AServerFillingTwoCyclesAtOnceHearsTheFirstToneWhole) {
  constexpr std::size_t kStreamBuffer = 512;
  constexpr double kCycle = 1'024.0;
  constexpr double kOpened = 1'981.0;  // the device's first call, 41 ms into the game
  const ToneEvent tone{946, 26, 33};   // 56.6 ms, from 44.6 ms
  const std::int64_t toneStart = sampleAtPeriod(tone.startPeriod);
  const std::int64_t toneEnd = sampleAtPeriod(tone.startPeriod + tone.periods);
  DevicePlayback playback{SpeakerAudio::kPlaybackDelaySamples};
  bool queued = false;
  std::vector<std::int16_t> played;
  std::vector<std::int16_t> buffer(kStreamBuffer);
  for (int call = 0; call < 40; ++call) {
    // Two calls at the opening, two a quarter of a cycle later, then two a
    // cycle.
    const int pair = call / 2;
    const double gameSample = pair == 0   ? kOpened
                              : pair == 1 ? kOpened + kCycle / 4
                                          : kOpened + kCycle / 4 + kCycle * (pair - 1);
    if (!queued && static_cast<double>(sampleAtPeriod(tone.startPeriod - 1)) <= gameSample) {
      playback.toneScheduled(tone);
      queued = true;
    }
    playback.fill(buffer, timeOfSample(gameSample), timeOfSample(gameSample));
    played.insert(played.end(), buffer.begin(), buffer.end());
  }
  ASSERT_EQ(onsets(played).size(), 1U);
  const auto first = std::ranges::find_if(played, [](std::int16_t sample) { return sample != 0; });
  const auto last =
      std::ranges::find_if(played.rbegin(), played.rend(), [](std::int16_t sample) { return sample != 0; });
  const auto heard = std::distance(first, last.base());
  EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(toneEnd - toneStart), 48.0);
}

TEST_F(Device, AStalledDeviceSkipsAheadRatherThanFallingBehind) {
  fillAt(0.0);
  fillAt(1'024.0);
  fillAt(1'024.0 + 48'000.0);  // a second without a call
  EXPECT_EQ(playback.position(), 1'024 + 48'000 - kDelay + static_cast<std::int64_t>(kBuffer));
}

}  // namespace
}  // namespace zandorix
