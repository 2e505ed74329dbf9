// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/game_time.hpp"
#include "console/keystroke.hpp"
#include "console/platform.hpp"

namespace zandorix {

// One thing the game took from outside, as it took it (see docs/replays.md).
struct ReplayRecord {
  enum class Kind {
    key,      // the game took `key` from the type-ahead at `time`
    refused,  // a key the PC had no code for was refused at `time` (the bell)
    clock,    // the game read the time of day at `time`: `clock`
  };
  Kind kind = Kind::key;
  GameTime time{};
  Keystroke key{};
  TimeOfDay clock{};

  static ReplayRecord keyAt(GameTime time, Keystroke key) { return {Kind::key, time, key, {}}; }
  static ReplayRecord refusedAt(GameTime time) { return {Kind::refused, time, {}, {}}; }
  static ReplayRecord clockAt(GameTime time, TimeOfDay clock) { return {Kind::clock, time, {}, clock}; }
};

bool operator==(const ReplayRecord& a, const ReplayRecord& b);

using Replay = std::vector<ReplayRecord>;

// The first line of every replay: the format's name and its version.
inline constexpr std::string_view kReplayFormat = "zandorix-replay";
inline constexpr int kReplayVersion = 1;
std::string replayHeaderLine();

// A record as its line of the file, without the end of the line.
std::string replayLine(const ReplayRecord& record);

// A replay that cannot be played: its what() names the replay and, where one
// is to blame, the line and what is wrong there.
struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The records of a replay's text; `source` names it in the errors (the
// file's name). Throws ReplayError for anything but a whole replay of this
// version or an older one.
Replay parseReplay(std::string_view text, std::string_view source);

// Where a game's replay is kept as it goes: a file, or the page's memory.
class ReplaySink {
 public:
  virtual ~ReplaySink() = default;
  virtual void keep(const ReplayRecord& record) = 0;
};

// A replay kept as its text, the header first.
class ReplayText final : public ReplaySink {
 public:
  ReplayText() : text_(replayHeaderLine() + '\n') {}
  void keep(const ReplayRecord& record) override { text_ += replayLine(record) + '\n'; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace zandorix
