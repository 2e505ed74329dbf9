// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/key_queue.hpp"

namespace zandorix {

std::string Keystroke::text() const {
  if (isExtended()) {
    return std::string{'\0', static_cast<char>(scan)};
  }
  return std::string(1, static_cast<char>(code));
}

bool KeyQueue::push(Keystroke key) {
  if (size_ == kCapacity) {
    return false;
  }
  keys_[(first_ + size_) % kCapacity] = key;
  ++size_;
  return true;
}

std::optional<Keystroke> KeyQueue::pop() {
  if (size_ == 0) {
    return std::nullopt;
  }
  const Keystroke key = keys_[first_];
  first_ = (first_ + 1) % kCapacity;
  --size_;
  return key;
}

bool KeyQueue::holds(Keystroke key) const {
  for (std::size_t index = 0; index < size_; ++index) {
    if (keys_[(first_ + index) % kCapacity] == key) {
      return true;
    }
  }
  return false;
}

}  // namespace zandorix
