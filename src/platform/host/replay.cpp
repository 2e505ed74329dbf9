// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/replay.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

namespace zandorix {
namespace {

// Game time is kept in the timer's cycles; no game lasts a thousand years.
constexpr std::int64_t kLatestTime = kTimerInputHz * 3'600 * 24 * 366 * 1'000;

// A whole number of decimal digits alone (no sign, no blanks), within `most`.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t most) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > most) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    fields.push_back(line.substr(start, blank - start));
    if (blank == std::string_view::npos) {
      return fields;
    }
    start = blank + 1;
  }
}

std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  for (const char character : text.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(character);
    shown += byte >= 0x20 && byte < 0x7f ? std::string(1, character) : "?";
  }
  return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

std::optional<TimeOfDay> timeOfDayOf(std::string_view text) {
  // HH:MM:SS.CC
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
    return std::nullopt;
  }
  const auto twoDigits = [&](std::size_t at, int most) -> std::optional<int> {
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') {
      return std::nullopt;
    }
    const int value = (high - '0') * 10 + (low - '0');
    return value <= most ? std::optional(value) : std::nullopt;
  };
  const auto hours = twoDigits(0, 23);
  const auto minutes = twoDigits(3, 59);
  const auto seconds = twoDigits(6, 59);
  const auto hundredths = twoDigits(9, 99);
  if (!hours || !minutes || !seconds || !hundredths) {
    return std::nullopt;
  }
  return TimeOfDay{*hours, *minutes, *seconds, *hundredths};
}

// One record's line, or what is wrong with it.
struct ParsedLine {
  std::optional<ReplayRecord> record;
  std::string fault;
};

ParsedLine parseRecord(std::string_view line) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  const std::string_view kind = fields.front();
  const auto timeOf = [&]() { return fields.size() > 1 ? wholeNumber(fields[1], kLatestTime) : std::nullopt; };
  if (kind == "key") {
    if (fields.size() != 4) {
      return {{}, "a key takes its time, its character code and its scan code"};
    }
    const auto time = timeOf();
    const auto code = wholeNumber(fields[2], 255);
    const auto scan = wholeNumber(fields[3], 255);
    if (!time || !code || !scan) {
      return {{}, "the key's time and codes must be whole numbers (codes 0 to 255)"};
    }
    if ((*code == 0) == (*scan == 0)) {
      return {{}, "a key is a character (a code and scan code 0) or an extended key (code 0 and a scan code)"};
    }
    return {ReplayRecord::keyAt(GameTime{*time}, {static_cast<std::uint8_t>(*code), static_cast<std::uint8_t>(*scan)}),
            {}};
  }
  if (kind == "refused") {
    const auto time = timeOf();
    if (fields.size() != 2 || !time) {
      return {{}, "a refused key takes its time alone, a whole number"};
    }
    return {ReplayRecord::refusedAt(GameTime{*time}), {}};
  }
  if (kind == "clock") {
    const auto time = timeOf();
    const auto clock = fields.size() == 3 ? timeOfDayOf(fields[2]) : std::nullopt;
    if (fields.size() != 3 || !time || !clock) {
      return {{}, "a clock reading takes its time and the time of day as HH:MM:SS.CC"};
    }
    return {ReplayRecord::clockAt(GameTime{*time}, *clock), {}};
  }
  return {{}, "not a record of a replay: " + quoted(line)};
}

std::string versionFault(std::string_view line) {
  const std::string_view format = line.substr(0, line.find(' '));
  if (format != kReplayFormat || line.size() <= format.size()) {
    return "not a zandorix replay: its first line is " + quoted(line) + ", not \"" + replayHeaderLine() + "\"";
  }
  const auto version = wholeNumber(line.substr(format.size() + 1), 1'000'000);
  if (!version || *version == 0) {
    return "not a zandorix replay: its first line is " + quoted(line) + ", not \"" + replayHeaderLine() + "\"";
  }
  if (*version > kReplayVersion) {
    return "a replay of format version " + std::to_string(*version) + ", newer than this zandorix plays (" +
           std::to_string(kReplayVersion) + ")";
  }
  return {};
}

}  // namespace

bool operator==(const ReplayRecord& a, const ReplayRecord& b) {
  if (a.kind != b.kind || a.time != b.time) {
    return false;
  }
  switch (a.kind) {
    case ReplayRecord::Kind::key:
      return a.key == b.key;
    case ReplayRecord::Kind::refused:
      return true;
    case ReplayRecord::Kind::clock:
      return a.clock.hours == b.clock.hours && a.clock.minutes == b.clock.minutes &&
             a.clock.seconds == b.clock.seconds && a.clock.hundredths == b.clock.hundredths;
  }
  return false;
}

std::string replayHeaderLine() {
  return std::string(kReplayFormat) + " " + std::to_string(kReplayVersion);
}

std::string replayLine(const ReplayRecord& record) {
  const std::string time = std::to_string(record.time.count());
  switch (record.kind) {
    case ReplayRecord::Kind::key:
      return "key " + time + " " + std::to_string(record.key.code) + " " + std::to_string(record.key.scan);
    case ReplayRecord::Kind::refused:
      return "refused " + time;
    case ReplayRecord::Kind::clock: {
      std::array<char, 16> clock{};
      std::snprintf(clock.data(), clock.size(), "%02d:%02d:%02d.%02d", record.clock.hours, record.clock.minutes,
                    record.clock.seconds, record.clock.hundredths);
      return "clock " + time + " " + clock.data();
    }
  }
  return {};
}

Replay parseReplay(std::string_view text, std::string_view source) {
  const std::string name(source);
  if (text.empty()) {
    throw ReplayError(name + ": the file is empty, not a replay");
  }
  Replay replay;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n', start);
    std::string_view line = text.substr(start, newline - start);
    start = newline == std::string_view::npos ? text.size() : newline + 1;
    // A replay edited on another system may end its lines with CR LF.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    const auto fail = [&](const std::string& fault) {
      throw ReplayError(name + ", line " + std::to_string(lineNumber) + ": " + fault);
    };
    if (lineNumber == 1) {
      if (const std::string fault = versionFault(line); !fault.empty()) {
        fail(fault);
      }
      continue;
    }
    if (line.empty()) {
      fail("an empty line, where a record should be");
    }
    const ParsedLine parsed = parseRecord(line);
    if (!parsed.record) {
      fail(parsed.fault);
    }
    if (!replay.empty() && parsed.record->time < replay.back().time) {
      fail("its game time " + std::to_string(parsed.record->time.count()) + " is earlier than the line before's (" +
           std::to_string(replay.back().time.count()) + ")");
    }
    replay.push_back(*parsed.record);
  }
  return replay;
}

}  // namespace zandorix
