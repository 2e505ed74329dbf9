// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_keeper.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <memory>
#include <vector>

#include "platform/audio/device_playback.hpp"
#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_device.hpp"
#include "platform/audio/sound_measure.hpp"

namespace zandorix {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kDelaySamples = 1'136;
constexpr std::uint16_t kHeard = 947;  // 1,260 Hz
constexpr std::uint16_t kUnheard = 18;
// The game's sound settled for the next hour: the tests queue their tones
// before the device plays them.
constexpr GameTime kAllSettled{3'600 * kTimerInputHz};

// What a fake device went through, kept by the test beyond the device.
struct DeviceLog {
  bool opens = true;    // whether the next openings succeed
  bool isLost = false;  // the open device has stopped
  int openings = 0;
  int closings = 0;
  DevicePlayback* playback = nullptr;  // the open device's
};

class FakeDevice final : public SoundDevice {
 public:
  explicit FakeDevice(std::shared_ptr<DeviceLog> log) : log_(std::move(log)) {}

  bool open(DevicePlayback& playback) override {
    ++log_->openings;
    if (log_->opens) {
      log_->playback = &playback;
      log_->isLost = false;
    }
    return log_->opens;
  }
  bool lost() override { return log_->isLost; }
  void close() override {
    ++log_->closings;
    log_->playback = nullptr;
  }

 private:
  std::shared_ptr<DeviceLog> log_;
};

// The game's time on a virtual host clock that starts at 0, the keeper called
// as the host's waits call it, each call followed until the device's worker
// has made the calls it asked for.
class Keeper : public ::testing::Test {
 protected:
  void letTimePassTo(GameTime time) { pace.reached(time); }
  // At a wait for a key, unless said otherwise. The host calls again at
  // once, as its wait goes on: the keeper then knows how an opening went.
  HostTime tend(bool keyWait = true) {
    keeper.tend(pace.hostTimeOf(pace.now()), keyWait);
    keeper.waitForDevice();
    const HostTime wake = keeper.tend(pace.hostTimeOf(pace.now()), keyWait);
    keeper.waitForDevice();
    return wake;
  }
  void toneScheduled(const ToneEvent& tone) {
    keeper.toneScheduled(tone);
    keeper.waitForDevice();
  }
  // The open device's samples from `first` (a game sample) on, played at
  // the keeper's delay, the game's sound all settled.
  std::vector<std::int16_t> play(std::int64_t first, std::size_t count) {
    std::vector<std::int16_t> played(count);
    log->playback->fill(played, GameTime{(first + kDelaySamples) * kTimerInputHz / kSampleRateHz}, kAllSettled);
    return played;
  }
  // The tone is heard from its first sample to its last, its start to within
  // the band-limited edge.
  void expectHeardInPlace(const ToneEvent& tone) {
    ASSERT_NE(log->playback, nullptr);
    const std::int64_t first = sampleAtPeriod(tone.startPeriod) - 100;
    const sound_measure::Span heard = sound_measure::soundingSpan(play(first, 4'096));
    EXPECT_NEAR(static_cast<double>(heard.first + first), static_cast<double>(sampleAtPeriod(tone.startPeriod)), 2.0);
    EXPECT_EQ(heard.end + first, sampleAtPeriod(tone.startPeriod + tone.periods));
  }

  std::shared_ptr<DeviceLog> log = std::make_shared<DeviceLog>();
  GamePace pace{HostTime{0}};
  DeviceKeeper keeper{std::make_unique<FakeDevice>(log), pace, kDelaySamples};
};

// The host's first wait opens the device (the sound system is not touched
// before); after a second of silence it is closed, and the host is asked
// for no more calls until the next tone.
TEST_F(Keeper, OpensAtTheFirstWaitAndClosesAfterASecondOfSilence) {
  EXPECT_EQ(log->openings, 0);
  const HostTime closeAt = tend();
  EXPECT_EQ(log->openings, 1);
  ASSERT_NE(log->playback, nullptr);
  // Until then the keeper looks at the device now and then, to notice a loss.
  EXPECT_EQ(closeAt, DeviceKeeper::kLossCheck);
  letTimePassTo(GameTime{kTimerInputHz});
  EXPECT_EQ(log->closings, 0);
  // An unheard tone keeps nothing open.
  toneScheduled({kUnheard, periodAt(pace.now()) + 1, 33});
  letTimePassTo(GameTime{kTimerInputHz + kDelaySamples * kTimerInputHz / kSampleRateHz});
  EXPECT_EQ(tend(), HostTime::max());
  EXPECT_EQ(log->closings, 1);
  EXPECT_EQ(log->playback, nullptr);
  EXPECT_EQ(tend(), HostTime::max());
  EXPECT_EQ(log->openings, 1);
}

// A silence while the game plays on (the spin between the lever's clicks and
// the first reel's stop, 1.5 s) keeps the device open: closing would hold
// the spin up, and the stop's click would be heard off its place on a device
// opened afresh. The key wait after it closes it.
TEST_F(Keeper, ASilenceInPlayKeepsTheDeviceOpen) {
  tend();
  const ToneEvent click{kHeard, periodAt(pace.now()) + 1, 33};
  toneScheduled(click);
  letTimePassTo(startOfPeriod(click.startPeriod + click.periods) + GameTime{2 * kTimerInputHz});
  EXPECT_EQ(tend(false), pace.hostTimeOf(pace.now()) + DeviceKeeper::kLossCheck);
  EXPECT_EQ(log->closings, 0);
  EXPECT_EQ(tend(true), HostTime::max());
  EXPECT_EQ(log->closings, 1);
}

// The first tone after a silence opens the device again and is heard whole,
// in its place; the device then stays open until a second after its end.
TEST_F(Keeper, TheFirstToneAfterASilenceOpensTheDeviceAndIsHeardInPlace) {
  tend();
  letTimePassTo(GameTime{5 * kTimerInputHz});
  tend();
  ASSERT_EQ(log->closings, 1);
  const ToneEvent tone{kHeard, periodAt(pace.now()) + 1, 33};
  toneScheduled(tone);
  EXPECT_EQ(log->openings, 2);
  expectHeardInPlace(tone);

  const GameTime end = startOfPeriod(tone.startPeriod + tone.periods);
  const HostTime closeAt = pace.hostTimeOf(end + GameTime{kDelaySamples * kTimerInputHz / kSampleRateHz}) + 1s;
  letTimePassTo(end);
  for (HostTime wake = tend(); wake < closeAt; wake = tend()) {
    letTimePassTo(pace.gameTimeAt(wake) + GameTime{1});
  }
  EXPECT_EQ(log->closings, 1);
  letTimePassTo(pace.gameTimeAt(closeAt) + GameTime{1});
  EXPECT_EQ(tend(), HostTime::max());
  EXPECT_EQ(log->closings, 2);
}

// A tone still sounding when the device came back (queued while it was
// lost) is handed to the new playback with the tone that opened it.
TEST_F(Keeper, ALostDeviceIsClosedAndTheNextToneOpensItWithTheTonesStillToSound) {
  tend();
  log->isLost = true;
  letTimePassTo(std::chrono::duration_cast<GameTime>(DeviceKeeper::kLossCheck));
  EXPECT_EQ(tend(), HostTime::max());
  EXPECT_EQ(log->closings, 1);
  EXPECT_EQ(tend(), HostTime::max());  // no call while it waits for a tone

  log->opens = false;
  const ToneEvent first{kHeard, periodAt(pace.now()) + 1, 33};
  toneScheduled(first);
  EXPECT_EQ(log->openings, 2);  // tried at once, and failed
  log->opens = true;
  const ToneEvent second{kHeard + 100, first.startPeriod + first.periods, 33};
  toneScheduled(second);
  EXPECT_EQ(log->openings, 2) << "tried again within the backoff";

  letTimePassTo(pace.now() + std::chrono::duration_cast<GameTime>(DeviceKeeper::kFirstRetry));
  const ToneEvent third{kHeard, periodAt(pace.now()) + 1, 33};
  toneScheduled(third);
  EXPECT_EQ(log->openings, 3);
  expectHeardInPlace(third);
}

// With no device to be had the tries come at tones only, each twice as long
// after the one before, up to the longest wait; one success starts the
// backoff afresh.
TEST_F(Keeper, TriesForADeviceThatCannotBeHadBackOff) {
  log->opens = false;
  EXPECT_EQ(tend(), HostTime::max());
  ASSERT_EQ(log->openings, 1);
  std::vector<GameTime> tries = {GameTime{0}};
  int openings = log->openings;
  for (GameTime time{0}; time < GameTime{200 * kTimerInputHz}; time += GameTime{kTimerInputHz / 10}) {
    letTimePassTo(time);
    toneScheduled({kHeard, periodAt(time) + 1, 1});
    EXPECT_EQ(tend(), HostTime::max());
    if (log->openings != openings) {
      openings = log->openings;
      tries.push_back(time);
    }
  }
  const std::vector<std::int64_t> expectedGapsSeconds = {1, 2, 4, 8, 16, 32, 32, 32};
  ASSERT_GE(tries.size(), expectedGapsSeconds.size() + 1);
  for (std::size_t index = 0; index < expectedGapsSeconds.size(); ++index) {
    const auto gap = tries[index + 1] - tries[index];
    EXPECT_GE(gap, std::chrono::duration_cast<GameTime>(std::chrono::seconds(expectedGapsSeconds[index])));
    EXPECT_LT(gap, std::chrono::duration_cast<GameTime>(std::chrono::seconds(expectedGapsSeconds[index])) +
                       GameTime{kTimerInputHz / 10} + GameTime{1});
  }
}

TEST_F(Keeper, TheBellOpensTheDeviceAndKeepsItOpenToItsEnd) {
  tend();
  letTimePassTo(GameTime{5 * kTimerInputHz});
  tend();
  keeper.bellRung(pace.now());
  keeper.waitForDevice();
  EXPECT_EQ(log->openings, 2);
  ASSERT_NE(log->playback, nullptr);
  const std::int64_t first = sampleAt(pace.now());
  const sound_measure::Span heard = sound_measure::soundingSpan(play(first, 12'000));
  EXPECT_NEAR(static_cast<double>(heard.end - heard.first), 6'000.0, 100.0);  // 125 ms
  tend();
  EXPECT_EQ(log->closings, 1);
}

// A device that comes long after the tone that opened it (its sound server
// slow to answer) still plays that tone and the one chained to it whole,
// from their start: sample for sample the recording's.
TEST_F(Keeper, ADeviceOpenedLateStartsItsFirstTonesWhole) {
  tend();
  letTimePassTo(GameTime{5 * kTimerInputHz});
  tend();
  ASSERT_EQ(log->closings, 1);
  const ToneEvent first{kHeard, periodAt(pace.now()) + 1, 33};
  const ToneEvent second{kHeard + 200, first.startPeriod + first.periods, 33};
  toneScheduled(first);
  toneScheduled(second);
  ASSERT_NE(log->playback, nullptr);
  const std::int64_t start = sampleAtPeriod(first.startPeriod);
  // The first buffer asked for 40 ms into the first tone.
  const std::vector<std::int16_t> played = play(start + 1'920, 8'000);
  const auto recorded = sound_measure::render({first, second}, start + 8'000);
  EXPECT_EQ(played, std::vector<std::int16_t>(recorded.begin() + start, recorded.end()));
}

// A device whose opening hangs (a sound server that does not answer) never
// holds the game's thread: the keeper's calls return while it opens, and
// the tones queued meanwhile reach its playback.
TEST(KeeperOfAHangingDevice, NeverHoldsTheGame) {
  struct HangingDevice final : SoundDevice {
    explicit HangingDevice(std::latch& answer, DevicePlayback*& opened) : answer_(answer), opened_(opened) {}
    bool open(DevicePlayback& playback) override {
      answer_.wait();
      opened_ = &playback;
      return true;
    }
    bool lost() override { return false; }
    void close() override {}
    std::latch& answer_;
    DevicePlayback*& opened_;
  };
  std::latch answer(1);
  DevicePlayback* opened = nullptr;
  GamePace pace{HostTime{0}};
  DeviceKeeper keeper(std::make_unique<HangingDevice>(answer, opened), pace, kDelaySamples);
  EXPECT_EQ(keeper.tend(HostTime{0}, true), DeviceKeeper::kLossCheck) << "asks to hear how the opening went";
  const ToneEvent tone{kHeard, 20, 33};
  keeper.toneScheduled(tone);
  pace.reached(startOfPeriod(19));
  EXPECT_EQ(keeper.tend(pace.hostTimeOf(pace.now()), false), pace.hostTimeOf(pace.now()) + DeviceKeeper::kLossCheck);
  // Only now does the server answer.
  answer.count_down();
  keeper.waitForDevice();
  ASSERT_NE(opened, nullptr);
  std::vector<std::int16_t> played(4'096);
  const std::int64_t first = sampleAtPeriod(tone.startPeriod) - 100;
  opened->fill(played, GameTime{(first + kDelaySamples) * kTimerInputHz / kSampleRateHz}, kAllSettled);
  const sound_measure::Span heard = sound_measure::soundingSpan(played);
  EXPECT_EQ(heard.end - heard.first,
            sampleAtPeriod(tone.startPeriod + tone.periods) - sampleAtPeriod(tone.startPeriod));
}

TEST_F(Keeper, TheEndClosesAnOpenDevice) {
  {
    auto ending = std::make_unique<DeviceKeeper>(std::make_unique<FakeDevice>(log), pace, kDelaySamples);
    ending->tend(HostTime{0}, true);
    ending->waitForDevice();
    ending->tend(HostTime{0}, true);
  }
  EXPECT_EQ(log->closings, 1);
}

}  // namespace
}  // namespace zandorix
