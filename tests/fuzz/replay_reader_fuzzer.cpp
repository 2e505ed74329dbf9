// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// The replay reader on any bytes: a replay it takes is one it would write
// again line for line, in order of time; anything else is refused with the
// file's name, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "platform/host/replay.hpp"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const zandorix::Replay replay = zandorix::parseReplay(text, "fuzzed.zrp");
    zandorix::ReplayText written;
    for (std::size_t index = 0; index < replay.size(); ++index) {
      FUZZ_CHECK(index == 0 || replay[index - 1].time <= replay[index].time);
      written.keep(replay[index]);
    }
    FUZZ_CHECK(zandorix::parseReplay(written.text(), "written") == replay);
  } catch (const zandorix::ReplayError& error) {
    FUZZ_CHECK(std::string_view(error.what()).starts_with("fuzzed.zrp"));
  }
  return 0;
}
