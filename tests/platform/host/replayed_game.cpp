// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/replayed_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "console/program_end.hpp"
#include "game/run_game.hpp"
#include "platform/host/play_game.hpp"

namespace zandorix::testing {
namespace {

using std::chrono::microseconds;

constexpr HostTime kStart = std::chrono::hours(5);
constexpr Keystroke kEnter = Keystroke::character(13);
constexpr Keystroke kCtrlC = Keystroke::character(3);

class RandomFrontEnd final : public PacedHost, public SpeakerPort {
 public:
  RandomFrontEnd(GamePace& pace, const RandomPlayer& player, PlayedGame& played)
      : PacedHost(pace, PresentSchedule::CursorBlink::drawnByHost),
        random_(player.seed),
        player_(player),
        played_(played),
        clock_(pace.hostTimeOf(GameTime{0})) {
    endOnCtrlC();
  }

  void keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> readFirst) override {
    PacedHost::keyWaitBegins(wait, readFirst);
    played_.keyWaits.push_back({pace_.now(), *screen_});
    if (waitsLeft_-- > 0) {
      answer(wait);
    }
  }
  void toneScheduled(const ToneEvent& tone) override { played_.tones.push_back(tone); }
  void silenceFrom(GameTime time) override { played_.silences.push_back(time); }

 private:
  struct TimedKey {
    HostTime when;
    TypedInput input;
  };

  HostTime after(std::int64_t mostMicroseconds) {
    return clock_ + microseconds(std::uniform_int_distribution<std::int64_t>(0, mostMicroseconds)(random_));
  }
  bool chance(int percent) { return std::uniform_int_distribution<int>(1, 100)(random_) <= percent; }
  void typeAt(HostTime when, Keystroke key) { typeAt(when, TypedInput::of(key)); }
  void typeAt(HostTime when, TypedInput input) {
    keys_.push_back({when, input});
    std::stable_sort(keys_.begin(), keys_.end(), [](const TimedKey& a, const TimedKey& b) { return a.when < b.when; });
  }
  static Keystroke character(char key) { return Keystroke::character(static_cast<std::uint8_t>(key)); }

  void answer(const KeyWait& wait) {
    HostTime when = after(chance(50) ? 2'000 : 900'000);
    if (chance(20)) {
      // A wrong key, never one that quits.
      constexpr std::string_view kWrongKeys = "x!7 ?zK";
      typeAt(when,
             character(kWrongKeys[std::uniform_int_distribution<std::size_t>(0, kWrongKeys.size() - 1)(random_)]));
    }
    if (chance(10)) {
      typeAt(when, TypedInput::refusal());
    }
    if (player_.typesCtrlC && chance(4)) {
      typeAt(after(3'000'000), kCtrlC);
    }
    if (wait.kind == KeyWaitKind::lineEntry) {
      const int bet = std::uniform_int_distribution<int>(1, 12)(random_);
      for (const char digit : std::to_string(bet)) {
        when += microseconds(std::uniform_int_distribution<int>(0, 200'000)(random_));
        typeAt(when, character(digit));
      }
      typeAt(when + microseconds(1), kEnter);
    } else if (!wait.keys.empty()) {
      // Mostly plays on, so that the reels turn.
      const bool playsOn = std::find(wait.keys.begin(), wait.keys.end(), "P") != wait.keys.end() && chance(95);
      const std::string& key =
          playsOn ? std::string("P")
                  : wait.keys[std::uniform_int_distribution<std::size_t>(0, wait.keys.size() - 1)(random_)];
      typeAt(when, character(key.front()));
    } else {
      typeAt(when, character(' '));
    }
    // Now and then the next answer is typed ahead, into the drawing.
    if (chance(15)) {
      typeAt(when + microseconds(std::uniform_int_distribution<int>(1, 600'000)(random_)), character('p'));
    }
  }

  HostTime hostNow() const override { return clock_; }
  void takeEvents(HostTime now) override {
    while (!keys_.empty() && keys_.front().when <= now) {
      const TypedInput input = keys_.front().input;
      keys_.pop_front();
      type(input);
    }
  }
  void present(HostTime /*now*/) override {}
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) override {
    const std::optional<HostTime> key = keys_.empty() ? std::nullopt : std::optional(keys_.front().when);
    if (!key && wait.forKey && wait.end == HostTime::max()) {
      throw ProgramEnd{kPlayerLeft, {}};
    }
    ASSERT_TRUE(wakeAt || key) << "a sleep for events alone, and no key will ever come";
    const HostTime late =
        microseconds(std::uniform_int_distribution<std::int64_t>(0, player_.mostLate.count())(random_));
    clock_ = std::max(clock_, std::min(wakeAt ? *wakeAt + late : HostTime::max(), key.value_or(HostTime::max())));
  }

  std::mt19937_64 random_;
  RandomPlayer player_;
  PlayedGame& played_;
  HostTime clock_;
  int waitsLeft_ = player_.waits;
  std::deque<TimedKey> keys_;
};

}  // namespace

PlayedGame playReplayedGame(const RandomPlayer& player, const Replay* replay, bool keep) {
  PlayedGame played;
  GamePace pace(kStart + std::chrono::seconds(player.seed % 1'000));
  RandomFrontEnd frontEnd(pace, player, played);
  ReplayText kept;
  if (replay != nullptr) {
    frontEnd.playReplay(*replay);
  }
  if (keep) {
    frontEnd.keepReplay(kept);
  }
  played.exitStatus = playGame(frontEnd, frontEnd, nullptr, runGame, [](const GameEnd& end) {
    EXPECT_FALSE(end.failed) << end.message;
    return end.exitStatus;
  });
  played.kept = kept.text();
  return played;
}

}  // namespace zandorix::testing
