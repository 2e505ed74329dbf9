// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <unistd.h>

#include <cstddef>
#include <string_view>

#include "platform/terminal/frame_sender.hpp"

namespace zandorix {

// The terminal's output through an open file of its own, opened by the
// terminal's name with O_NONBLOCK: the one that stdout shares with the shell
// stays blocking, whatever becomes of the game. Where the terminal has no
// name to open, stdout serves, and a write waits for the terminal.
class TerminalOutput final : public ByteSink {
 public:
  TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;
  ~TerminalOutput() override;

  int fd() const { return fd_; }
  // Its own open file, whose writes never wait.
  bool nonBlocking() const { return own_; }
  std::ptrdiff_t writeSome(std::string_view bytes) override;
  Room awaitRoom(int timeout_ms) override;

 private:
  int fd_ = STDOUT_FILENO;  // until its own is open
  bool own_ = false;
};

}  // namespace zandorix
