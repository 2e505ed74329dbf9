// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/platform.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/host_sound.hpp"
#include "platform/web/page_sound.hpp"

namespace zandorix {

// The speaker heard on the page (Web Audio, page_audio.js): the page's sound
// pumped by the game's waits, its chunks scheduled on the page's audio
// context, which runs once a key or a click has let it and rests in silence.
class PageAudio final : public SpeakerPort, public HostSound {
 public:
  // The sound follows the game's time as `pace` keeps it on the page's
  // clock. Hands the tests' hooks (page_audio.js) the tones and anchors
  // where the page keeps them.
  explicit PageAudio(const GamePace& pace);

  void toneScheduled(const ToneEvent& tone) override;
  void silenceFrom(GameTime time) override;
  // The console's bell: the page has none of its own.
  void ringBell(GameTime now) override;
  // The sound pumped with what the page can have heard of the wait in hand,
  // and the game's time on the page's clock (ahead while the game is behind).
  HostTime wakeAt(HostTime now, GameTime heard, bool /*keyWait*/) override {
    return pace_.hostTimeOf(pump(heard, pace_.gameTimeAt(now)));
  }
  // The game is over: what still sounds is cut and the context rests.
  void stop(GameTime now);

 private:
  // The waits' sound work (see PageSound::pump): gives the time of the next
  // pump.
  GameTime pump(GameTime now, GameTime onClock);

  const GamePace& pace_;
  PageSound sound_;
  bool hooked_;
};

}  // namespace zandorix
