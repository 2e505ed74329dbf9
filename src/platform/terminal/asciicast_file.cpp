// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/asciicast_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/terminal/json_string.hpp"

namespace zandorix {
namespace {

std::string problem(const std::string& path, const std::string& why) {
  return "cannot write the cast to '" + path + "': " + why;
}

// Seconds to the microsecond, as asciinema writes them: 1.234567.
std::string seconds(std::chrono::nanoseconds time) {
  const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(time).count();
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%" PRId64 ".%06" PRId64, static_cast<std::int64_t>(micro / 1000000),
                static_cast<std::int64_t>(micro % 1000000));
  return text.data();
}

}  // namespace

AsciicastFile::AsciicastFile(const std::string& path, const CastHeader& header)
    : path_(path), fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
  if (fd_ < 0) {
    throw CastError(problem(path, std::strerror(errno)));
  }
  writeLine(R"({"version": 2, "width": )" + std::to_string(header.width) + R"(, "height": )" +
            std::to_string(header.height) + R"(, "timestamp": )" + std::to_string(header.timestamp) +
            R"(, "env": {"TERM": )" + jsonString(header.terminalType) + "}}");
  if (!failure_.empty()) {
    ::close(fd_);
    fd_ = -1;
    throw CastError(problem(path, failure_));
  }
}

AsciicastFile::~AsciicastFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void AsciicastFile::output(std::chrono::nanoseconds time, std::string_view bytes) {
  if (bytes.empty() || fd_ < 0 || !failure_.empty()) {
    return;
  }
  last_ = std::max(last_, time);
  writeLine("[" + seconds(last_) + R"(, "o", )" + jsonString(bytes) + "]");
}

void AsciicastFile::writeLine(const std::string& line) {
  const std::string whole = line + "\n";
  // One write for the line where the file takes it whole.
  for (std::size_t done = 0; done < whole.size();) {
    const ssize_t written = ::write(fd_, whole.data() + done, whole.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      failure_ = written < 0 ? std::strerror(errno) : "the file took nothing";
      // The part of the line that went in goes: the cast plays up to the
      // line before.
      if (done > 0 && ::ftruncate(fd_, wholeLines_) != 0) {
        failure_ += std::string(", and its last line is cut short: ") + std::strerror(errno);
      }
      return;
    }
    done += static_cast<std::size_t>(written);
  }
  wholeLines_ += static_cast<off_t>(whole.size());
}

void AsciicastFile::close() {
  if (fd_ < 0) {
    return;
  }
  if (::close(fd_) != 0 && failure_.empty()) {
    failure_ = std::strerror(errno);
  }
  fd_ = -1;
  if (!failure_.empty()) {
    throw CastError(problem(path_, failure_));
  }
}

}  // namespace zandorix
