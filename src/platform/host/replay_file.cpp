// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/replay_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zandorix {
namespace {

// A play of an hour is some 100 kB; a file this large is no replay.
constexpr std::size_t kLargestReplayBytes = 64 << 20;

std::string systemError(const std::string& path, const std::string& doing) {
  return path + ": cannot " + doing + ": " + std::strerror(errno);
}

bool writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The mode a file made by open() would have, as mkstemp() makes its own
// private.
constexpr mode_t kCreatedMode = 0666;
mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

Replay readReplayFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw ReplayError(systemError(path, "read the replay"));
  }
  std::string text;
  std::array<char, 65'536> chunk{};
  for (;;) {
    const ssize_t count = ::read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      const std::string error = systemError(path, "read the replay");
      ::close(fd);
      throw ReplayError(error);
    }
    if (count == 0) {
      break;
    }
    text.append(chunk.data(), static_cast<std::size_t>(count));
    if (text.size() > kLargestReplayBytes) {
      ::close(fd);
      throw ReplayError(path + ": too large for a replay (over 64 MB)");
    }
  }
  ::close(fd);
  return parseReplay(text, path);
}

ReplayFileWriter::ReplayFileWriter(const std::string& path, const Replay& start) : path_(path) {
  std::string text = replayHeaderLine() + '\n';
  for (const ReplayRecord& record : start) {
    text += replayLine(record) + '\n';
  }
  // Beside the file, so that the rename stays within its file system.
  std::string beside = path + ".XXXXXX";
  fd_ = ::mkstemp(beside.data());
  if (fd_ < 0) {
    throw ReplayError(systemError(path, "write the replay"));
  }
  if (!writeWhole(fd_, text) || ::fchmod(fd_, kCreatedMode & ~currentUmask()) != 0 ||
      ::rename(beside.c_str(), path.c_str()) != 0) {
    const std::string error = systemError(path, "write the replay");
    ::close(fd_);
    ::unlink(beside.c_str());
    fd_ = -1;
    throw ReplayError(error);
  }
}

ReplayFileWriter::~ReplayFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void ReplayFileWriter::keep(const ReplayRecord& record) {
  if (fd_ < 0) {
    return;
  }
  if (!writeWhole(fd_, replayLine(record) + '\n')) {
    std::fprintf(stderr, "zandorix: %s\n", systemError(path_, "write the replay any further").c_str());
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace zandorix
