// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/key_decoder.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "console/cp437.hpp"

namespace zandorix {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::size_t kLongestSequence = 32;  // anything longer is line noise
// Ctrl+@ (and Ctrl+Space) gives the PC's extended code 3.
constexpr std::uint8_t kCtrlAtScan = 3;
constexpr std::uint8_t kShiftTabScan = 15;
constexpr std::uint8_t kBackspaceCode = 8;

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

// Terminals send Alt with a key as ESC and the key; the PC gave Alt with a
// letter or a digit an extended code of its own.
constexpr std::array<std::uint8_t, 26> kAltLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::uint8_t kAltOneScan = 120;  // Alt+1 to Alt+9, then Alt+0: 120 to 129

std::optional<std::uint8_t> altScan(unsigned char key) {
  if (key >= 'a' && key <= 'z') {
    return kAltLetterScans[static_cast<std::size_t>(key - 'a')];
  }
  if (key >= 'A' && key <= 'Z') {
    return kAltLetterScans[static_cast<std::size_t>(key - 'A')];
  }
  if (key >= '1' && key <= '9') {
    return static_cast<std::uint8_t>(kAltOneScan + (key - '1'));
  }
  if (key == '0') {
    return static_cast<std::uint8_t>(kAltOneScan + 9);
  }
  return std::nullopt;
}

}  // namespace

std::vector<KeySequence> commonKeySequences() {
  using namespace scan;
  const auto ext = Keystroke::extended;
  std::vector<KeySequence> sequences = {
      // Arrows, in normal and application cursor mode.
      {"\x1b[A", ext(kUp)},
      {"\x1b[B", ext(kDown)},
      {"\x1b[C", ext(kRight)},
      {"\x1b[D", ext(kLeft)},
      {"\x1bOA", ext(kUp)},
      {"\x1bOB", ext(kDown)},
      {"\x1bOC", ext(kRight)},
      {"\x1bOD", ext(kLeft)},
      // Home and End: xterm, xterm in application mode, screen and tmux, rxvt.
      {"\x1b[H", ext(kHome)},
      {"\x1bOH", ext(kHome)},
      {"\x1b[1~", ext(kHome)},
      {"\x1b[7~", ext(kHome)},
      {"\x1b[F", ext(kEnd)},
      {"\x1bOF", ext(kEnd)},
      {"\x1b[4~", ext(kEnd)},
      {"\x1b[8~", ext(kEnd)},
      {"\x1b[2~", ext(kInsert)},
      {"\x1b[3~", ext(kDelete)},
      {"\x1b[5~", ext(kPageUp)},
      {"\x1b[6~", ext(kPageDown)},
      // Ctrl with arrows, Home and End: xterm's modifier form, rxvt's own.
      {"\x1b[1;5D", ext(kCtrlLeft)},
      {"\x1b[1;5C", ext(kCtrlRight)},
      {"\x1b[1;5F", ext(kCtrlEnd)},
      {"\x1b[1;5H", ext(kCtrlHome)},
      {"\x1b[4;5~", ext(kCtrlEnd)},
      {"\x1b[1;5~", ext(kCtrlHome)},
      {"\x1b[5D", ext(kCtrlLeft)},
      {"\x1b[5C", ext(kCtrlRight)},
      {"\x1bOd", ext(kCtrlLeft)},
      {"\x1bOc", ext(kCtrlRight)},
      {"\x1b[8^", ext(kCtrlEnd)},
      {"\x1b[7^", ext(kCtrlHome)},
      {"\x1b[Z", ext(kShiftTabScan)},
      // F1 to F4: xterm, then vt220 and rxvt, then the Linux console (with F5).
      {"\x1bOP", ext(kF1)},
      {"\x1bOQ", ext(kF1 + 1)},
      {"\x1bOR", ext(kF1 + 2)},
      {"\x1bOS", ext(kF1 + 3)},
      {"\x1b[11~", ext(kF1)},
      {"\x1b[12~", ext(kF1 + 1)},
      {"\x1b[13~", ext(kF1 + 2)},
      {"\x1b[14~", ext(kF1 + 3)},
      {"\x1b[[A", ext(kF1)},
      {"\x1b[[B", ext(kF1 + 1)},
      {"\x1b[[C", ext(kF1 + 2)},
      {"\x1b[[D", ext(kF1 + 3)},
      {"\x1b[[E", ext(kF1 + 4)},
      {"\x1b[15~", ext(kF1 + 4)},
      {"\x1b[17~", ext(kF1 + 5)},
      {"\x1b[18~", ext(kF1 + 6)},
      {"\x1b[19~", ext(kF1 + 7)},
      {"\x1b[20~", ext(kF1 + 8)},
      {"\x1b[21~", ext(kF10)},
      {"\x1b[23~", ext(kF11)},
      {"\x1b[24~", ext(kF12)},
  };
  return sequences;
}

KeyDecoder::KeyDecoder() {
  for (auto& sequence : commonKeySequences()) {
    sequences_.insert_or_assign(std::move(sequence.bytes), sequence.key);
  }
}

void KeyDecoder::addSequence(std::string_view bytes, Keystroke key) {
  if (!bytes.empty()) {
    sequences_.insert_or_assign(std::string(bytes), key);
  }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<TypedInput>& decoded) {
  waiting_.append(bytes);
  decode(decoded, false);
}

void KeyDecoder::flush(std::vector<TypedInput>& decoded) {
  while (!waiting_.empty()) {
    decode(decoded, true);
  }
}

std::size_t KeyDecoder::escapeSequenceLength() const {
  if (waiting_.size() < 2) {
    return 0;
  }
  const char introducer = waiting_[1];
  if (introducer != '[' && introducer != 'O') {
    // Alt with a letter or a digit; else Esc, then an ordinary key.
    return altScan(static_cast<unsigned char>(introducer)) ? 2 : 1;
  }
  // The Linux console's F1 to F5: ESC [ [ and one letter.
  if (introducer == '[' && waiting_.size() >= 3 && waiting_[2] == '[') {
    return waiting_.size() >= 4 ? 4 : 0;
  }
  // Parameters and intermediates (0x20 to 0x3F), then one final byte.
  for (std::size_t index = 2; index < waiting_.size(); ++index) {
    const auto byte = static_cast<unsigned char>(waiting_[index]);
    if (byte >= 0x40 && byte <= 0x7E) {
      return index + 1;
    }
    if (byte < 0x20 || byte > 0x3F || index + 1 >= kLongestSequence) {
      return index;  // broken off: the sequence ends before this byte
    }
  }
  return 0;
}

std::size_t KeyDecoder::utf8Length() const {
  const auto lead = static_cast<unsigned char>(waiting_[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  return length;
}

void KeyDecoder::decode(std::vector<TypedInput>& decoded, bool force) {
  while (!waiting_.empty()) {
    const auto first = static_cast<unsigned char>(waiting_[0]);
    if (first == kEscape) {
      std::size_t length = escapeSequenceLength();
      if (length == 0) {
        if (!force) {
          return;
        }
        length = 1;  // nothing completed it in time: the Esc key
      }
      if (length == 1) {
        decoded.push_back(TypedInput::of(Keystroke::character(27)));
      } else if (const auto alt = altScan(static_cast<unsigned char>(waiting_[1])); length == 2 && alt) {
        decoded.push_back(TypedInput::of(Keystroke::extended(*alt)));
      } else if (const auto known = sequences_.find(std::string_view(waiting_).substr(0, length));
                 known != sequences_.end()) {
        decoded.push_back(TypedInput::of(known->second));
      } else {
        decoded.push_back(TypedInput::refusal());
      }
      waiting_.erase(0, length);
      force = false;
      continue;
    }
    if (first < 0x80) {
      if (first == 0x7F) {
        decoded.push_back(TypedInput::of(Keystroke::character(kBackspaceCode)));
      } else if (first == 0) {
        decoded.push_back(TypedInput::of(Keystroke::extended(kCtrlAtScan)));
      } else {
        decoded.push_back(TypedInput::of(Keystroke::character(first)));
      }
      waiting_.erase(0, 1);
      continue;
    }
    const std::size_t length = utf8Length();
    const std::size_t available = std::min(length, waiting_.size());
    const auto broken =
        std::find_if_not(waiting_.begin() + 1, waiting_.begin() + static_cast<std::ptrdiff_t>(available),
                         [](char byte) { return isContinuation(static_cast<unsigned char>(byte)); });
    if (length == 1 || broken != waiting_.begin() + static_cast<std::ptrdiff_t>(available)) {
      decoded.push_back(TypedInput::refusal());  // not UTF-8
      waiting_.erase(0, 1);
      continue;
    }
    if (available < length) {
      if (!force) {
        return;
      }
      decoded.push_back(TypedInput::refusal());
      waiting_.erase(0, available);
      force = false;
      continue;
    }
    char32_t character = first & (0x7FU >> length);
    for (std::size_t index = 1; index < length; ++index) {
      character = (character << 6) | (static_cast<unsigned char>(waiting_[index]) & 0x3FU);
    }
    const auto code = unicodeToCp437(character);
    decoded.push_back(code ? TypedInput::of(Keystroke::character(*code)) : TypedInput::refusal());
    waiting_.erase(0, length);
  }
}

}  // namespace zandorix
