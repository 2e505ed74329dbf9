// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zandorix {

// A cast that cannot be written; the message names the file and why.
struct CastError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What an asciicast's header says of the terminal that was recorded.
struct CastHeader {
  int width = 80;
  int height = 25;
  std::int64_t timestamp = 0;  // unix seconds of the recording's start
  std::string terminalType;    // $TERM
};

// An asciicast v2 file (what asciinema plays): a header line, then one line
// for each output event, [seconds, "o", text]. Each event is written
// through as a whole line as it comes, so a program killed meanwhile leaves
// a cast that plays up to its last event.
class AsciicastFile {
 public:
  // Creates or truncates the file and writes the header; throws CastError
  // when it cannot.
  AsciicastFile(const std::string& path, const CastHeader& header);
  AsciicastFile(const AsciicastFile&) = delete;
  AsciicastFile& operator=(const AsciicastFile&) = delete;
  ~AsciicastFile();

  // `bytes` written to the terminal `time` after the recording's start; a
  // time before the last event's counts as the last event's, so that times
  // never go back. Nothing for no bytes. A write that fails (the disk full)
  // ends the writing, the file cut back to its last whole line: close()
  // tells of it.
  void output(std::chrono::nanoseconds time, std::string_view bytes);
  // Closes the file; nothing is written after. Throws CastError where a
  // write failed, with its reason.
  void close();

 private:
  void writeLine(const std::string& line);

  std::string path_;
  int fd_ = -1;
  off_t wholeLines_ = 0;  // the bytes of the lines written whole
  std::chrono::nanoseconds last_{0};
  std::string failure_;  // why a write failed; empty while none has
};

}  // namespace zandorix
