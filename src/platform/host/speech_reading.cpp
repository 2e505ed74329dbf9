// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/speech_reading.hpp"

#include <algorithm>
#include <vector>

namespace zandorix {
namespace {

std::vector<std::string_view> linesOf(std::string_view words) {
  std::vector<std::string_view> lines;
  while (!words.empty()) {
    const std::size_t end = std::min(words.find('\n'), words.size());
    if (end > 0) {
      lines.push_back(words.substr(0, end));
    }
    words.remove_prefix(std::min(end + 1, words.size()));
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The part of `line` not heard yet: past a line it grew from (the line
// entry's text as it is typed), or all of it.
std::string_view unheardPart(std::string_view line, const std::vector<std::string_view>& gone) {
  for (const std::string_view old : gone) {
    if (line.size() > old.size() && line.starts_with(old)) {
      return trimmed(line.substr(old.size()));
    }
  }
  return line;
}

}  // namespace

std::string SpeechReading::heard(std::string_view words) {
  const std::vector<std::string_view> lines = linesOf(words);
  // The last reading's lines, each matched once by a line the same.
  std::vector<std::string_view> unmatched = linesOf(last_);
  std::vector<std::string_view> fresh;
  for (const std::string_view line : lines) {
    if (const auto same = std::find(unmatched.begin(), unmatched.end(), line); same != unmatched.end()) {
      unmatched.erase(same);
    } else {
      fresh.push_back(line);
    }
  }
  const bool sameScreen = !lines.empty() && (lines.size() - fresh.size()) * 2 > lines.size();
  std::string said;
  if (!sameScreen) {
    said = words;
  } else {
    for (const std::string_view line : fresh) {
      const std::string_view part = unheardPart(line, unmatched);
      if (!part.empty()) {
        said += said.empty() ? "" : "\n";
        said += part;
      }
    }
  }
  last_ = words;
  return said;
}

}  // namespace zandorix
