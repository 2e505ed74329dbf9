// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/key_queue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "platform/headless/headless_host.hpp"

namespace zandorix {
namespace {

Keystroke keyNumber(int number) {
  return Keystroke::character(static_cast<std::uint8_t>('!' + number));
}

// Twenty keys typed while the game is busy: the first fifteen wait, in the
// order typed, and the sixteenth and every key after it are lost.
TEST(KeyQueue, AFullQueueLosesTheKeysBeyondItsFifteen) {
  KeyQueue queue;
  for (int number = 0; number < 20; ++number) {
    EXPECT_EQ(queue.push(keyNumber(number)), number < 15) << "key " << number + 1;
    EXPECT_EQ(queue.size(), std::min(number + 1, 15));
  }
  for (int number = 0; number < 15; ++number) {
    EXPECT_EQ(queue.pop(), keyNumber(number));
  }
  EXPECT_EQ(queue.pop(), std::nullopt);
  EXPECT_TRUE(queue.empty());
}

// Keys typed and taken in every mix, round and round the queue's fixed
// places: always the keys kept in the order typed, and a key lost exactly
// when fifteen wait, as a list with the same rule has it; a key is held
// exactly while the list has it.
TEST(KeyQueue, KeepsTheOrderTypedRoundAndRound) {
  std::mt19937 random(19);
  KeyQueue queue;
  std::deque<Keystroke> expected;
  int typed = 0;
  int lost = 0;
  for (int step = 0; step < 5'000; ++step) {
    // Runs of typing and of taking, long enough to fill and to empty it.
    const bool typing = (step / 23) % 2 == 0 ? random() % 4 != 0 : random() % 4 == 0;
    if (typing) {
      const Keystroke key = keyNumber(typed++ % 90);
      const bool room = expected.size() < KeyQueue::kCapacity;
      ASSERT_EQ(queue.push(key), room) << "step " << step;
      if (room) {
        expected.push_back(key);
      } else {
        ++lost;
      }
    } else {
      const std::optional<Keystroke> key = queue.pop();
      ASSERT_EQ(key.has_value(), !expected.empty()) << "step " << step;
      if (key) {
        ASSERT_EQ(*key, expected.front()) << "step " << step;
        expected.pop_front();
      }
    }
    ASSERT_EQ(queue.size(), expected.size());
    const Keystroke sought = keyNumber(step % 90);
    ASSERT_EQ(queue.holds(sought), std::ranges::find(expected, sought) != expected.end()) << "step " << step;
  }
  // Both ends of the rule were met, many times over.
  EXPECT_GT(lost, 100);
  EXPECT_GT(typed - lost, 1'000);
}

// The console's keys come from the machine's one type-ahead: the keys typed
// while the game was busy, the timed ones among them, are those the game's
// polls find, fifteen at most.
TEST(KeyQueue, IsTheTypeAheadTheGamesPollsFind) {
  HeadlessHost headless;
  headless.type("ABCDEFGHIJ");
  headless.typeAt(GameTime{100}, "KLMNOPQRST");
  headless.machine().time.waitUntil(GameTime{200});
  Console& console = headless.machine().console;
  std::string polled;
  for (int poll = 0; poll < 15; ++poll) {
    polled += console.pollKey();
  }
  EXPECT_EQ(polled, "ABCDEFGHIJKLMNO");
  // Nothing more is kept: the next poll waits, and no key is left to come.
  EXPECT_THROW(console.pollKey(), KeyScriptExhausted);
}

}  // namespace
}  // namespace zandorix
