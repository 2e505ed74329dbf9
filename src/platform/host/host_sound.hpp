// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/game_time.hpp"
#include "platform/host/game_pace.hpp"

namespace zandorix {

// A front-end's sound as the host's waits look after it, on the game's
// thread: its work (a device opened, tended and closed; samples pumped to
// the page) done before each sleep, and the console's bell where the
// front-end has none of its own.
class HostSound {
 public:
  virtual ~HostSound() = default;

  // The sound's work at host time `now`, in a wait for a key or not, in
  // which the sound can have heard the game up to `heard`: no tone still to
  // come starts before it. Gives when it wants to be called again
  // (HostTime::max() for never); no wait sleeps past it.
  virtual HostTime wakeAt(HostTime now, GameTime heard, bool keyWait) = 0;
  // The console's bell for a key refused at game time `heard`, beeped
  // beside the speaker.
  virtual void ringBell(GameTime heard) = 0;
};

}  // namespace zandorix
