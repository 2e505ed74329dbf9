// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

#include "platform/host/replay.hpp"

namespace zandorix {

// The replay in the file at `path`, read whole. Throws ReplayError naming the
// file: one that cannot be read, is empty, too large, or not a whole replay.
Replay readReplayFile(const std::string& path);

// A replay kept in a file as the game goes: each record reaches the system
// as one write of its whole line, so that a game killed at any moment leaves
// a replay good up to its last record.
class ReplayFileWriter final : public ReplaySink {
 public:
  // Starts the file with the header and the records of `start` (the replay
  // played back before the game goes on), written whole to a file beside it
  // and put in its place at once, so that replaying a file into itself loses
  // nothing. Throws ReplayError naming the file when it cannot be written.
  ReplayFileWriter(const std::string& path, const Replay& start);
  ReplayFileWriter(const ReplayFileWriter&) = delete;
  ReplayFileWriter& operator=(const ReplayFileWriter&) = delete;
  ~ReplayFileWriter() override;

  // A record that cannot be written (a disk full) ends the keeping, with one
  // line on the standard error: the game plays on.
  void keep(const ReplayRecord& record) override;

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace zandorix
