// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/wav_writer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace zandorix {
namespace {

constexpr std::int64_t kBytesPerSample = 2;
constexpr std::int64_t kHeaderBytes = 44;
// The sizes in a WAV header are 32-bit: the recording stops short of 4 GiB
// (about twelve hours of sound).
constexpr std::int64_t kMostSamples = (0xFFFF'FFFFLL - kHeaderBytes) / kBytesPerSample;

void putLittleEndian(std::uint8_t*& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    *out++ = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

void putTag(std::uint8_t*& out, const char (&tag)[5]) {
  std::memcpy(out, tag, 4);
  out += 4;
}

}  // namespace

WavWriter::WavWriter(const std::string& path, std::int64_t sampleRateHz)
    : path_(path), file_(std::fopen(path.c_str(), "wb")), sampleRateHz_(sampleRateHz) {
  if (file_ == nullptr) {
    throw RecordingError("cannot record the sound to '" + path + "': " + std::strerror(errno));
  }
  writeHeader();
  if (failed_) {
    std::fclose(file_);
    file_ = nullptr;
    throw RecordingError("cannot record the sound to '" + path + "': " + std::strerror(errno));
  }
}

WavWriter::~WavWriter() {
  close();
}

void WavWriter::writeHeader() {
  const auto dataBytes = static_cast<std::uint32_t>(sampleCount_ * kBytesPerSample);
  std::array<std::uint8_t, kHeaderBytes> header{};
  std::uint8_t* out = header.data();
  putTag(out, "RIFF");
  putLittleEndian(out, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLittleEndian(out, 16, 4);  // the size of the format chunk
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, 1, 2);   // mono
  putLittleEndian(out, static_cast<std::uint32_t>(sampleRateHz_), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(sampleRateHz_ * kBytesPerSample), 4);  // bytes a second
  putLittleEndian(out, static_cast<std::uint32_t>(kBytesPerSample), 2);                  // bytes a frame
  putLittleEndian(out, 16, 2);                                                           // bits a sample
  putTag(out, "data");
  putLittleEndian(out, dataBytes, 4);

  const bool written = std::fseek(file_, 0, SEEK_SET) == 0 &&
                       std::fwrite(header.data(), 1, header.size(), file_) == header.size() &&
                       std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
  failed_ = failed_ || !written;
  samplesAtHeader_ = sampleCount_;
}

void WavWriter::append(std::span<const std::int16_t> samples) {
  if (file_ == nullptr || failed_) {
    return;
  }
  const auto room = static_cast<std::size_t>(kMostSamples - sampleCount_);
  const std::span<const std::int16_t> kept = samples.first(std::min(samples.size(), room));
  std::array<std::uint8_t, 4096> bytes{};
  for (std::size_t done = 0; done < kept.size();) {
    const std::size_t chunk = std::min(kept.size() - done, bytes.size() / 2);
    for (std::size_t i = 0; i < chunk; ++i) {
      const auto value = static_cast<std::uint16_t>(kept[done + i]);
      bytes[2 * i] = static_cast<std::uint8_t>(value);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    if (std::fwrite(bytes.data(), 2, chunk, file_) != chunk) {
      failed_ = true;
      return;
    }
    done += chunk;
    sampleCount_ += static_cast<std::int64_t>(chunk);
  }
  if (sampleCount_ - samplesAtHeader_ >= sampleRateHz_ / 2) {
    writeHeader();
  }
}

void WavWriter::close() {
  if (file_ == nullptr) {
    return;
  }
  writeHeader();
  failed_ = std::fclose(file_) != 0 || failed_;
  file_ = nullptr;
}

}  // namespace zandorix
