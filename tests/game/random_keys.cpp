// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "random_keys.hpp"

#include <algorithm>
#include <array>

#include "console/key_queue.hpp"

namespace zandorix::testing {
namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kCtrlC = 3;
constexpr int kSmallestBet = 10;
constexpr std::size_t kLongestLine = 255;

constexpr std::array<std::uint8_t, 16> kNamedScans = {
    scan::kLeft,    scan::kRight,    scan::kHome,   scan::kEnd,    scan::kUp,       scan::kDown,
    scan::kPageUp,  scan::kPageDown, scan::kInsert, scan::kDelete, scan::kCtrlLeft, scan::kCtrlRight,
    scan::kCtrlEnd, scan::kCtrlHome, scan::kF1,     scan::kF12};

int between(KeyRandom& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}
bool chance(KeyRandom& random, double probability) {
  return std::bernoulli_distribution(probability)(random);
}

template <typename Array>
auto pick(KeyRandom& random, const Array& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

Keystroke character(char code) {
  return Keystroke::character(static_cast<std::uint8_t>(code));
}

void typeText(Keys& keys, std::string_view text) {
  for (const char code : text) {
    keys.push_back(character(code));
  }
}

Keys text(std::string_view characters) {
  Keys keys;
  typeText(keys, characters);
  return keys;
}

Keys wrongKeys(KeyRandom& random) {
  Keys keys(static_cast<std::size_t>(between(random, 1, 3)));
  std::generate(keys.begin(), keys.end(), [&] { return anyKey(random); });
  return keys;
}

// The answer mostly; now and then wrong keys first, or wrong keys alone.
Keys answered(Keys answer, KeyRandom& random) {
  const int roll = between(random, 1, 100);
  if (roll <= 85) {
    return answer;
  }
  Keys keys = wrongKeys(random);
  if (roll <= 97) {
    keys.insert(keys.end(), answer.begin(), answer.end());
  }
  return keys;
}

Keys oneOf(KeyRandom& random, std::string_view letters) {
  return {character(letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)])};
}

Keys typedLine(std::string_view line) {
  Keys keys = text(line);
  keys.push_back(Keystroke::character(kEnter));
  return keys;
}

// A digit or an editing key of the line entry.
Keystroke editingKey(KeyRandom& random) {
  static constexpr std::array<Keystroke, 10> kEditing = {
      Keystroke::extended(scan::kLeft),     Keystroke::extended(scan::kRight),     Keystroke::extended(scan::kHome),
      Keystroke::extended(scan::kEnd),      Keystroke::extended(scan::kInsert),    Keystroke::extended(scan::kDelete),
      Keystroke::extended(scan::kCtrlLeft), Keystroke::extended(scan::kCtrlRight), Keystroke::character(kBackspace),
      Keystroke::character(kEscape)};
  if (chance(random, 0.6)) {
    return character(static_cast<char>('0' + between(random, 0, 9)));
  }
  return pick(random, kEditing);
}

Keys betLine(Purse purse, KeyRandom& random) {
  // Texts that the checks refuse, or that read as numbers in other ways.
  static constexpr std::array<std::string_view, 20> kOddLines = {
      "",     "0",    "9",    "-5",   "600", "5000",   "1,000", "1 000",    "abc",   "$100",
      "1E40", "1e-1", "&H64", "&O17", "1E2", " 2 5 0", "12%",   "99999999", "10.75", "500.01"};
  const int mostBet = std::min(purse.largestBet, static_cast<int>(purse.bankroll));
  const int roll = between(random, 1, 1000);
  if (roll <= 700 && mostBet >= kSmallestBet) {
    const int bet = chance(random, 0.5) ? mostBet : between(random, kSmallestBet, mostBet);
    return typedLine(std::to_string(bet));
  }
  if (roll <= 740 && mostBet > kSmallestBet) {
    static constexpr std::array<std::string_view, 3> kFractions = {".5", ".25", ".75"};
    return typedLine(std::to_string(between(random, kSmallestBet, mostBet - 1)) +
                     std::string(pick(random, kFractions)));
  }
  if (roll <= 790) {
    return typedLine(pick(random, kOddLines));
  }
  if (roll <= 820) {
    // More than the bankroll, which may still be within the limits.
    return typedLine(std::to_string(static_cast<int>(purse.bankroll) + between(random, 1, 100)));
  }
  if (roll <= 880) {
    Keys keys(static_cast<std::size_t>(between(random, 3, 12)));
    std::generate(keys.begin(), keys.end(), [&] { return editingKey(random); });
    keys.push_back(Keystroke::character(kEnter));
    return keys;
  }
  if (roll <= 920) {
    // Past the message panel; one line in ten past the bottom of the screen.
    const std::size_t length = chance(random, 0.1) ? static_cast<std::size_t>(between(random, 190, 270))
                                                   : static_cast<std::size_t>(between(random, 13, 60));
    Keys keys;
    for (std::size_t index = 0; index < std::min(length, kLongestLine + 5); ++index) {
      keys.push_back(character(static_cast<char>(between(random, '!', '~'))));
    }
    keys.push_back(Keystroke::character(kEnter));
    return keys;
  }
  if (roll <= 922) {
    Keys keys = text(std::to_string(between(random, 0, 99)));
    keys.push_back(Keystroke::character(kCtrlC));
    return keys;
  }
  return wrongKeys(random);
}

}  // namespace

Keystroke anyKey(KeyRandom& random) {
  const int roll = between(random, 1, 100);
  if (roll <= 50) {
    return character(static_cast<char>(between(random, ' ', '~')));
  }
  if (roll <= 58) {
    return Keystroke::character(static_cast<std::uint8_t>(between(random, 128, 255)));
  }
  if (roll <= 66) {
    static constexpr std::array<std::uint8_t, 4> kControls = {kEnter, kEscape, kBackspace, kTab};
    return Keystroke::character(pick(random, kControls));
  }
  if (roll <= 76) {
    // Ctrl+A to Ctrl+Z; Ctrl+C among them ends a bet line.
    return Keystroke::character(static_cast<std::uint8_t>(between(random, 1, 26)));
  }
  if (roll <= 90) {
    return Keystroke::extended(pick(random, kNamedScans));
  }
  return Keystroke::extended(static_cast<std::uint8_t>(between(random, 1, 255)));
}

Keys replyTo(WaitingAt wait, Purse purse, KeyRandom& random) {
  switch (wait) {
    case WaitingAt::title:
      return answered(chance(random, 0.75) ? text("S") : text("I"), random);
    case WaitingAt::limitSelection:
      return answered(oneOf(random, "ABC"), random);
    case WaitingAt::readyQuestion:
      return answered(chance(random, 0.01) ? oneOf(random, "Nn") : oneOf(random, "Yy"), random);
    case WaitingAt::betEntry:
      return betLine(purse, random);
    case WaitingAt::playOrQuit:
      return answered(chance(random, 0.015) ? oneOf(random, "Qq") : oneOf(random, "Pp"), random);
    case WaitingAt::sharewareNotice:
    case WaitingAt::instructions:
    case WaitingAt::welcomeStart:
    case WaitingAt::welcomeLimits:
    case WaitingAt::betRefused:
    case WaitingAt::playResults:
    case WaitingAt::bust:
    case WaitingAt::breakTheBank:
    case WaitingAt::farewell:
    case WaitingAt::unknown:
      break;
  }
  return {anyKey(random)};
}

Keys pasted(Keys keys, KeyRandom& random) {
  // Keys a player might paste: answers of every screen, and a bet.
  static constexpr std::array<std::string_view, 6> kPieces = {"S", "A", "Y", "P", "500\r", "k"};
  const auto length = static_cast<std::size_t>(between(random, KeyQueue::kCapacity + 1, 40));
  while (keys.size() < length) {
    if (chance(random, 0.5)) {
      typeText(keys, pick(random, kPieces));
    } else {
      keys.push_back(anyKey(random));
    }
  }
  return keys;
}

std::string describe(const Keys& keys) {
  std::string names;
  for (const Keystroke key : keys) {
    if (!names.empty()) {
      names += ' ';
    }
    if (key.isExtended()) {
      names += "scan" + std::to_string(int{key.scan});
    } else if (key.code == kEnter) {
      names += "Enter";
    } else if (key.code < 32) {
      names += "Ctrl+" + std::string(1, static_cast<char>('@' + key.code));
    } else if (key.code == ' ') {
      names += "Space";
    } else if (key.code > 126) {
      names += "code" + std::to_string(int{key.code});
    } else {
      names += static_cast<char>(key.code);
    }
  }
  return names;
}

}  // namespace zandorix::testing
