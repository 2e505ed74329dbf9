// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

namespace zandorix {

// A front-end's speech, which the host's waits for a key read the screen
// to. Quick on the game's thread: it hands the words on and returns.
class HostSpeech {
 public:
  virtual ~HostSpeech() = default;

  // Speaks `text`, a line of words a line, cutting short whatever is still
  // being spoken; empty text just silences it.
  virtual void say(const std::string& text) = 0;
};

}  // namespace zandorix
