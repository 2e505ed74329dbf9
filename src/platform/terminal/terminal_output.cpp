// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace zandorix {

TerminalOutput::TerminalOutput() {
  if (const char* name = ttyname(STDOUT_FILENO); name != nullptr) {
    const int opened = ::open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened >= 0) {
      fd_ = opened;
      own_ = true;
    }
  }
}

TerminalOutput::~TerminalOutput() {
  if (own_) {
    ::close(fd_);
  }
}

std::ptrdiff_t TerminalOutput::writeSome(std::string_view bytes) {
  for (;;) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      return written;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return 0;
    }
    if (errno != EINTR) {
      return -1;
    }
  }
}

ByteSink::Room TerminalOutput::awaitRoom(int timeout_ms) {
  pollfd writable{fd_, POLLOUT, 0};
  const int ready = ::poll(&writable, 1, timeout_ms);
  if (ready < 0 && errno == EINTR) {
    return Room::some;  // asked again by the caller
  }
  if (ready <= 0) {
    return ready == 0 ? Room::none : Room::gone;
  }
  return (writable.revents & POLLOUT) != 0 ? Room::some : Room::gone;
}

}  // namespace zandorix
