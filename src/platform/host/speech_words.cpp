// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/speech_words.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zandorix {
namespace {

std::vector<std::string_view> linesOf(std::string_view words) {
  std::vector<std::string_view> lines;
  if (words.empty()) {
    return lines;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = words.find('\n', start);
    lines.push_back(words.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      return lines;
    }
    start = end + 1;
  }
}

// What a line says that its earlier form did not: an insertion as it is,
// a replacement widened to its whole words; nothing for text taken away.
std::string_view newInLine(std::string_view before, std::string_view after) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) {
    ++head;
  }
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  std::size_t start = head;
  std::size_t end = after.size() - tail;
  if (start >= end) {
    return {};
  }
  if (head + tail < before.size()) {
    while (start > 0 && after[start - 1] != ' ') {
      --start;
    }
    while (end < after.size() && after[end] != ' ') {
      ++end;
    }
  }
  const std::string_view said = after.substr(start, end - start);
  const std::size_t first = said.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{}
                                         : said.substr(first, said.find_last_not_of(' ') + 1 - first);
}

}  // namespace

std::string newWordsToSay(std::string_view previousWords, std::string_view words) {
  if (words == previousWords) {
    return {};
  }
  const std::vector<std::string_view> before = linesOf(previousWords);
  const std::vector<std::string_view> after = linesOf(words);
  // The longest run of lines kept in order (the lines of a screen are few):
  // kept[i][j] for the lines of before from i and of after from j.
  const std::size_t rows = before.size() + 1;
  const std::size_t columns = after.size() + 1;
  std::vector<std::size_t> kept(rows * columns, 0);
  const auto at = [columns](std::size_t i, std::size_t j) { return i * columns + j; };
  for (std::size_t i = before.size(); i-- > 0;) {
    for (std::size_t j = after.size(); j-- > 0;) {
      kept[at(i, j)] =
          before[i] == after[j] ? kept[at(i + 1, j + 1)] + 1 : std::max(kept[at(i + 1, j)], kept[at(i, j + 1)]);
    }
  }
  if (kept[at(0, 0)] * 2 < after.size()) {
    return std::string(words);
  }
  // Between the lines kept, each changed line paired with the line it
  // replaced, in order.
  std::string said;
  const auto say = [&said](std::string_view piece) {
    if (!piece.empty()) {
      said += said.empty() ? "" : "\n";
      said += piece;
    }
  };
  std::size_t i = 0;
  std::size_t j = 0;
  std::vector<std::string_view> removed;
  std::vector<std::string_view> added;
  const auto flush = [&] {
    for (std::size_t index = 0; index < added.size(); ++index) {
      say(index < removed.size() ? newInLine(removed[index], added[index]) : added[index]);
    }
    removed.clear();
    added.clear();
  };
  while (i < before.size() || j < after.size()) {
    if (i < before.size() && j < after.size() && before[i] == after[j]) {
      flush();
      ++i;
      ++j;
    } else if (j < after.size() && (i == before.size() || kept[at(i, j + 1)] >= kept[at(i + 1, j)])) {
      added.push_back(after[j++]);
    } else {
      removed.push_back(before[i++]);
    }
  }
  flush();
  return said;
}

}  // namespace zandorix
