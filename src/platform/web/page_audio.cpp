// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/web/page_audio.hpp"

#include <emscripten.h>

#include <chrono>
#include <cstdint>

// The page's side of the sound (page_audio.js).
EM_JS(double, pageAudioSinceUnlockMs, (), { return ZandorixAudio.sinceUnlockMs(); });
EM_JS(int, pageAudioRunning, (), { return ZandorixAudio.running() ? 1 : 0; });
EM_JS(double, pageAudioTime, (), { return ZandorixAudio.time(); });
EM_JS(void, pageAudioWant, (int running), { ZandorixAudio.want(running != 0); });
EM_JS(void, pageAudioAnchor, (double seconds), { ZandorixAudio.anchor(seconds); });
EM_JS(void, pageAudioSchedule, (double when, double startSample, const std::int16_t* samples, int count), {
  const first = samples >> 1;
  ZandorixAudio.schedule(when, startSample, HEAP16.subarray(first, first + count));
});
EM_JS(int, pageAudioHooked, (), { return ZandorixAudio.hooked ? 1 : 0; });
EM_JS(void, pageAudioTone, (int divisor, double startPeriod, double periods),
      { ZandorixAudio.tone(divisor, startPeriod, periods); });

namespace zandorix {

PageAudio::PageAudio(const GamePace& pace) : pace_(pace), hooked_(pageAudioHooked() != 0) {}

void PageAudio::toneScheduled(const ToneEvent& tone) {
  sound_.toneScheduled(tone);
  if (!hooked_) {
    return;
  }
  pageAudioTone(tone.divisor, static_cast<double>(tone.startPeriod), static_cast<double>(tone.periods));
}

void PageAudio::silenceFrom(GameTime time) {
  sound_.silenceFrom(time);
}

void PageAudio::ringBell(GameTime now) {
  sound_.ringBell(now);
}

void PageAudio::stop(GameTime now) {
  sound_.silenceFrom(now);
  pageAudioWant(0);
}

GameTime PageAudio::pump(GameTime now, GameTime onClock) {
  AudioContextView view;
  const double sinceUnlockMs = pageAudioSinceUnlockMs();
  view.unlocked = sinceUnlockMs >= 0.0;
  if (view.unlocked) {
    const auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double, std::milli>(sinceUnlockMs));
    const GameTime sinceUnlock = gameTimeOf(since);
    view.unlockedAt = sinceUnlock < onClock ? onClock - sinceUnlock : GameTime{0};
    view.running = pageAudioRunning() != 0;
    view.seconds = pageAudioTime();
  }
  const SoundWork work = sound_.pump(now, onClock, view);
  if (const auto anchor = sound_.anchorOfTimeZero(); anchor && hooked_) {
    pageAudioAnchor(*anchor);
  }
  for (const SoundChunk& chunk : work.chunks) {
    pageAudioSchedule(chunk.when, static_cast<double>(chunk.startSample), chunk.samples.data(),
                      static_cast<int>(chunk.samples.size()));
  }
  pageAudioWant(work.wantRunning ? 1 : 0);
  return work.nextPump;
}

}  // namespace zandorix
