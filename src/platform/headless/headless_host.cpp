// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/headless/headless_host.hpp"

#include <algorithm>
#include <chrono>

namespace zandorix {
namespace {

using Hundredths = std::chrono::duration<std::int64_t, std::centi>;
constexpr auto kDay = std::chrono::duration_cast<Hundredths>(std::chrono::days{1});

Hundredths sinceMidnight(TimeOfDay time) {
  return Hundredths{((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths};
}

}  // namespace

HeadlessHost::HeadlessHost() : machine_(std::make_unique<Machine>(Platform{*this, *this, *this})) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::type(std::string_view characters) {
  for (const char character : characters) {
    type(Keystroke::character(static_cast<std::uint8_t>(character)));
  }
}

void HeadlessHost::type(Keystroke key) {
  typeAhead_.push(key);
}

void HeadlessHost::typeAt(GameTime when, std::string_view characters) {
  for (const char character : characters) {
    typeAt(when, Keystroke::character(static_cast<std::uint8_t>(character)));
  }
}

void HeadlessHost::typeAt(GameTime when, Keystroke key) {
  const auto later = std::upper_bound(timedKeys_.begin(), timedKeys_.end(), when,
                                      [](GameTime time, const TimedKey& timed) { return time < timed.when; });
  timedKeys_.insert(later, TimedKey{when, key});
}

void HeadlessHost::startClockAt(TimeOfDay timeOfDay) {
  clockStart_ = sinceMidnight(timeOfDay);
  clockStopped_ = false;
}

void HeadlessHost::stopClockAt(TimeOfDay timeOfDay) {
  clockStart_ = sinceMidnight(timeOfDay);
  clockStopped_ = true;
}

TimeOfDay HeadlessHost::timeOfDay() {
  const Hundredths sinceStart = clockStopped_ ? Hundredths{} : std::chrono::duration_cast<Hundredths>(now_);
  auto hundredths = (clockStart_ + sinceStart).count() % kDay.count();
  TimeOfDay time;
  time.hundredths = static_cast<int>(hundredths % 100);
  hundredths /= 100;
  time.seconds = static_cast<int>(hundredths % 60);
  hundredths /= 60;
  time.minutes = static_cast<int>(hundredths % 60);
  time.hours = static_cast<int>(hundredths / 60);
  return time;
}

void HeadlessHost::waitUntil(GameTime deadline) {
  if (waitHook_) {
    waitHook_(deadline - now_);
  }
  now_ = std::max(now_, deadline);
}

void HeadlessHost::toneScheduled(const ToneEvent& tone) {
  tones_.push_back(tone);
  if (toneHook_) {
    toneHook_(tone);
  }
}

bool HeadlessHost::keyTyped() const {
  return !typeAhead_.empty() || (!timedKeys_.empty() && timedKeys_.front().when <= now_);
}

void HeadlessHost::waitForKey(GameTime deadline) {
  if (keyTyped()) {
    return;
  }
  if (keyWaitHook_) {
    keyWaitHook_();
    if (keyTyped()) {
      return;
    }
  }
  if (timedKeys_.empty()) {
    throw KeyScriptExhausted("the game waits for a key, and the test has typed all of its keys");
  }
  now_ = std::max(now_, std::min(deadline, timedKeys_.front().when));
}

std::optional<Keystroke> HeadlessHost::takeTypedKey() {
  const auto due =
      std::find_if(timedKeys_.begin(), timedKeys_.end(), [this](const TimedKey& timed) { return timed.when > now_; });
  for (auto timed = timedKeys_.begin(); timed != due; ++timed) {
    typeAhead_.push(timed->key);
  }
  timedKeys_.erase(timedKeys_.begin(), due);
  return typeAhead_.pop();
}

void HeadlessHost::silenceFrom(GameTime time) {
  // Cut the timeline where the speaker was switched off.
  const std::int64_t period = periodAt(time);
  std::erase_if(tones_, [period](const ToneEvent& tone) { return tone.startPeriod > period; });
  for (ToneEvent& tone : tones_) {
    tone.periods = std::min(tone.periods, period - tone.startPeriod);
  }
}

std::optional<ProgramEnd> HeadlessHost::run(const std::function<void(Machine&)>& routine) {
  try {
    routine(*machine_);
  } catch (const ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}

}  // namespace zandorix
