// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "console/keystroke.hpp"

namespace zandorix {

// The PC's type-ahead buffer: keys wait here, oldest first, until the game
// polls for them. It holds 15 keys; a key pressed while it is full is lost.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False when the queue was full and the key was dropped.
  bool push(Keystroke key);
  std::optional<Keystroke> pop();
  // Whether `key` waits in the queue.
  bool holds(Keystroke key) const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<Keystroke, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t size_ = 0;
};

}  // namespace zandorix
