// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>
#include <string_view>

namespace zandorix {

// What the player hears of the screen at each wait for a key, from the
// screen's words (screenWords, a line of words a line): the whole of a new
// screen; of the screen just read, only what was not heard yet (the bet
// entry's digits as they are typed, a line that changed); nothing where
// nothing changed (a refused key). A screen is the one just read when most
// of its lines were in the last reading.
class SpeechReading {
 public:
  // What to say at a wait for a key on a screen that reads `words`; empty
  // for nothing.
  std::string heard(std::string_view words);
  // The whole of the last screen read, to be read again.
  const std::string& whole() const { return last_; }

 private:
  std::string last_;
};

}  // namespace zandorix
