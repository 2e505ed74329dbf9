// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>

namespace zandorix {

// A recording that cannot be written; the message names the file and why.
struct RecordingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes mono 16-bit PCM samples to a WAV file. The header is brought up to
// date every half second of sound and when the writer is closed, so a file
// cut short (the program killed by a signal) stays valid up to about then.
class WavWriter {
 public:
  // Creates or truncates the file; throws RecordingError when it cannot.
  WavWriter(const std::string& path, std::int64_t sampleRateHz);
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();

  void append(std::span<const std::int16_t> samples);
  // Completes the header and closes the file; nothing is appended after.
  void close();

 private:
  void writeHeader();

  std::string path_;
  std::FILE* file_ = nullptr;
  std::int64_t sampleRateHz_;
  std::int64_t sampleCount_ = 0;
  std::int64_t samplesAtHeader_ = 0;
  // A write failed (the disk full, say): the file keeps what was written before.
  bool failed_ = false;
};

}  // namespace zandorix
