// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <functional>
#include <string>

#include "console/machine.hpp"
#include "platform/host/replay.hpp"
#include "platform/pixels/monitor_look.hpp"

namespace zandorix {

// The files a replay is rendered into; an empty path for none.
struct ReplayCaptures {
  std::string gifPath;                  // the window's picture, as an animated GIF
  std::string castPath;                 // the terminal's output for an 80 x 25 xterm, as an asciicast
  std::string recordPath;               // the speaker, as a WAV file
  bool steady = false;                  // blinking cells and the cursor shown steadily (PresentSchedule::setSteady)
  MonitorLook look = MonitorLook::vga;  // the monitor the GIF shows the picture on
};

// A capture file that cannot be written.
struct CaptureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Plays `game` from `replay` on virtual time, with no terminal and no
// display, once for each capture asked for, each written as the front-end it
// stands for would have shown it. Throws CaptureError naming a file that
// cannot be written. Gives the game's end as the program's status would be.
int renderReplay(const Replay& replay, const std::function<void(Machine&)>& game, const ReplayCaptures& captures);

}  // namespace zandorix
