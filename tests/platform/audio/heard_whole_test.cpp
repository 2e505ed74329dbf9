// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The speaker's sound from the game's thread to the device, on a virtual
// clock: the game's thread wakes late from its waits, as on a loaded
// machine, and the device asks for its buffers at steady steps. What the
// device plays is the recording's sound, sample for sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "console/pacing.hpp"
#include "console/speaker.hpp"
#include "platform/audio/device_keeper.hpp"
#include "platform/audio/device_playback.hpp"
#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_device.hpp"
#include "platform/audio/sound_measure.hpp"
#include "platform/audio/speaker_audio.hpp"

namespace zandorix {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kDelay = SpeakerAudio::kPlaybackDelaySamples;
constexpr std::size_t kBuffer = SpeakerAudio::kDeviceBufferSamples;

struct DeviceLog {
  DevicePlayback* playback = nullptr;
};

class FakeDevice final : public SoundDevice {
 public:
  explicit FakeDevice(std::shared_ptr<DeviceLog> log) : log_(std::move(log)) {}
  bool open(DevicePlayback& playback) override {
    log_->playback = &playback;
    return true;
  }
  bool lost() override { return false; }
  void close() override { log_->playback = nullptr; }

 private:
  std::shared_ptr<DeviceLog> log_;
};

// The game's time and speaker as a host keeps them, on a virtual clock: each
// wait sleeps until its deadline and wakes `late` after it, and meanwhile
// the device asks for a buffer every kBuffer samples of host time.
class LateGame final : public TimeSource, public SpeakerPort {
 public:
  explicit LateGame(HostTime late) : late_(late) {}

  GameTime now() const override { return pace_.now(); }
  void waitUntil(GameTime deadline) override {
    pace_.woke(clock_, deadline);
    keeper_.tend(clock_, false);
    keeper_.waitForDevice();
    const HostTime wake = std::max(clock_, pace_.hostTimeOf(deadline) + late_);
    pullUntil(wake);
    clock_ = wake;
    pace_.woke(clock_, deadline);
    pace_.reached(deadline);
  }
  void waitForKey(GameTime deadline) override { waitUntil(deadline); }
  TimeOfDay timeOfDay() override { return {}; }

  void toneScheduled(const ToneEvent& tone) override {
    keeper_.toneScheduled(tone);
    tones_.push_back(tone);
  }
  void silenceFrom(GameTime time) override { keeper_.silenceFrom(time); }

  // The device's samples from its first buffer on, and the game sample the
  // first of them plays.
  const std::vector<std::int16_t>& played() const { return played_; }
  std::int64_t firstSample() const { return firstSample_; }
  const std::vector<ToneEvent>& tones() const { return tones_; }
  // How far behind its place each of the device's buffers ended, in samples.
  const std::vector<std::int64_t>& lags() const { return lags_; }

 private:
  void pullUntil(HostTime wake) {
    if (log_->playback == nullptr) {
      return;
    }
    if (!pulling_) {
      pulling_ = true;
      // The device's steps fall anywhere between the game's moments.
      nextPull_ = clock_ + 370us;
    }
    std::vector<std::int16_t> buffer(kBuffer);
    for (; nextPull_ <= wake; nextPull_ += std::chrono::nanoseconds(kBuffer * 1'000'000'000 / kSampleRateHz)) {
      log_->playback->fill(buffer, pace_.gameTimeAt(nextPull_), pace_.settledAt(nextPull_));
      if (played_.empty()) {
        firstSample_ = log_->playback->position() - static_cast<std::int64_t>(kBuffer);
      }
      played_.insert(played_.end(), buffer.begin(), buffer.end());
      lags_.push_back(sampleAt(pace_.gameTimeAt(nextPull_)) - kDelay + static_cast<std::int64_t>(kBuffer) -
                      log_->playback->position());
    }
  }

  HostTime late_;
  HostTime clock_{0};
  GamePace pace_{HostTime{0}};
  std::shared_ptr<DeviceLog> log_ = std::make_shared<DeviceLog>();
  DeviceKeeper keeper_{std::make_unique<FakeDevice>(log_), pace_, kDelay};
  bool pulling_ = false;
  HostTime nextPull_{0};
  std::vector<std::int16_t> played_;
  std::int64_t firstSample_ = 0;
  std::vector<std::int64_t> lags_;
  std::vector<ToneEvent> tones_;
};

void pause(TimeSource& time, int steps) {
  time.waitUntil(time.now() + pacing::kCountingPauseStep * steps);
}

// The lever's fifteen clicks, the knob resting at the bottom after the
// eighth (two trains of back-to-back one-tick tones), then three reels
// stopping with a click each while the others spin, then a ring of seven
// one-tick tones.
void playLeverSpinAndRing(TimeSource& time, Speaker& speaker) {
  time.waitUntil(time.now() + GameTime{kTimerInputHz / 10});
  for (int frame = 1; frame <= 15; ++frame) {
    speaker.tone(15'000, 1);
    if (frame < 15) {
      pause(time, frame == 8 ? 1'000 : 200);
    }
  }
  for (int reel = 0; reel < 3; ++reel) {
    for (int frame = 0; frame < 40; ++frame) {
      time.waitUntil(time.now() + GameTime{14'440});  // a spin's frame, 12.1 ms
    }
    speaker.tone(13'000, 2);
  }
  for (int tone = 0; tone < 7; ++tone) {
    speaker.tone(tone % 2 == 0 ? 1'260 : 1'530, 1);
  }
  time.waitUntil(time.now() + GameTime{kTimerInputHz / 2});
}

// The recording's samples for the device's, from the device's first on.
std::vector<std::int16_t> recordedFor(const LateGame& game) {
  const auto recorded =
      sound_measure::render(game.tones(), game.firstSample() + static_cast<std::int64_t>(game.played().size()));
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < game.played().size(); ++i) {
    // Before game time 0 there is silence.
    const std::int64_t sample = game.firstSample() + static_cast<std::int64_t>(i);
    samples.push_back(sample < 0 ? std::int16_t{0} : recorded[static_cast<std::size_t>(sample)]);
  }
  return samples;
}

std::vector<std::int16_t> withoutSilence(const std::vector<std::int16_t>& samples) {
  std::vector<std::int16_t> heard;
  std::ranges::copy_if(samples, std::back_inserter(heard), [](std::int16_t sample) { return sample != 0; });
  return heard;
}

void playLate(LateGame& game) {
  Speaker speaker(game, game);
  // The host's first wait opens the device.
  game.waitForKey(GameTime{kTimerInputHz / 10});
  playLeverSpinAndRing(game, speaker);
}

struct LateCase {
  const char* name;
  HostTime late;

  friend void PrintTo(const LateCase& row, std::ostream* out) {
    *out << "every wake " << std::chrono::duration<double, std::milli>(row.late).count() << " ms late";
  }
};

class LateWakes : public ::testing::TestWithParam<LateCase> {};

// Within the room the delay leaves for waking late, the device plays the
// recording's sound at the delay, sample for sample.
TEST_P(LateWakes, TheDevicePlaysTheRecordingsSoundSampleForSample) {
  LateGame game(GetParam().late);
  playLate(game);
  const std::vector<std::int16_t> recorded = recordedFor(game);
  const std::vector<std::int16_t>& played = game.played();
  ASSERT_EQ(played.size(), recorded.size());
  std::int64_t differing = 0;
  std::int64_t firstDifference = -1;
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (played[i] != recorded[i]) {
      ++differing;
      if (firstDifference < 0) {
        firstDifference = game.firstSample() + static_cast<std::int64_t>(i);
      }
    }
  }
  EXPECT_EQ(differing, 0) << "the first at game sample " << firstDifference << " ("
                          << static_cast<double>(firstDifference) / kSampleRateHz << " s)";
}

INSTANTIATE_TEST_SUITE_P(Wakes, LateWakes,
                         ::testing::Values(LateCase{"OnTime", 0us}, LateCase{"Late2ms", 2ms}, LateCase{"Late5ms", 5ms},
                                           LateCase{"Late8ms", 8ms}, LateCase{"Late10ms", 10ms}),
                         [](const auto& row) { return std::string(row.param.name); });

// A game later than the room allows is waited for: the device holds, with
// silence, where the game's sound is not yet settled, so that every tone is
// still heard whole, and wins the wait back within the silences. Leaving the
// silences out, what it plays is the recording's sound.
TEST(LaterWakes, AreWaitedForAndEveryToneHeardWhole) {
  LateGame game(45ms);
  playLate(game);
  const std::vector<std::int16_t> recorded = recordedFor(game);
  EXPECT_NE(game.played(), recorded) << "the playback never held";
  const std::vector<std::int16_t> heard = withoutSilence(game.played());
  const std::vector<std::int16_t> expected = withoutSilence(recorded);
  ASSERT_EQ(heard.size(), expected.size());
  EXPECT_EQ(heard, expected);
  // Won back in the silence after the last tone, to within the drift the
  // playback lets be: a tenth of a second before the end (the game's last
  // wake, 45 ms late, holds it once more).
  ASSERT_GT(game.lags().size(), 10U);
  EXPECT_LE(std::abs(game.lags()[game.lags().size() - 10]),
            static_cast<std::int64_t>(DevicePlayback::kDriftSamples) + 1);
}

}  // namespace
}  // namespace zandorix
