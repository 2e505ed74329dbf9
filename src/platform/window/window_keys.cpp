// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/window/window_keys.hpp"

#include <SDL_keycode.h>

#include <array>

namespace zandorix {
namespace {

using namespace scan;

constexpr std::uint8_t kCtrlAtScan = 3;  // Ctrl+@ and Ctrl+Space, as the terminal gives them
constexpr std::uint8_t kShiftTabScan = 15;
constexpr std::uint8_t kCtrlPageUpScan = 132;
constexpr std::uint8_t kCtrlPageDownScan = 118;
constexpr std::uint8_t kAltOneScan = 120;  // Alt+1 to Alt+9, then Alt+0: 120 to 129
// The PC's extended codes for Alt with A to Z.
constexpr std::array<std::uint8_t, 26> kAltLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

KeyAction typed(Keystroke key) {
  return {TypedInput::of(key), WindowCommand::none, false};
}
KeyAction extended(std::uint8_t scanCode) {
  return typed(Keystroke::extended(scanCode));
}
KeyAction character(std::uint8_t code) {
  return typed(Keystroke::character(code));
}

struct NavigationKey {
  std::int32_t keycode;
  std::int32_t keypadKeycode;  // the same key on the keypad, Num Lock off
  std::uint8_t scan;
  std::uint8_t ctrlScan;  // 0: the terminal knows no Ctrl form, so neither does the window
};

constexpr std::array<NavigationKey, 10> kNavigationKeys = {{
    {SDLK_UP, SDLK_KP_8, kUp, 0},
    {SDLK_DOWN, SDLK_KP_2, kDown, 0},
    {SDLK_LEFT, SDLK_KP_4, kLeft, kCtrlLeft},
    {SDLK_RIGHT, SDLK_KP_6, kRight, kCtrlRight},
    {SDLK_HOME, SDLK_KP_7, kHome, kCtrlHome},
    {SDLK_END, SDLK_KP_1, kEnd, kCtrlEnd},
    {SDLK_PAGEUP, SDLK_KP_9, kPageUp, kCtrlPageUpScan},
    {SDLK_PAGEDOWN, SDLK_KP_3, kPageDown, kCtrlPageDownScan},
    {SDLK_INSERT, SDLK_KP_0, kInsert, 0},
    {SDLK_DELETE, SDLK_KP_PERIOD, kDelete, 0},
}};

std::optional<KeyAction> navigation(KeyPress press, bool ctrl) {
  const bool numLock = (press.modifiers & KMOD_NUM) != 0;
  for (const NavigationKey& key : kNavigationKeys) {
    if (press.keycode == key.keycode || (!numLock && press.keycode == key.keypadKeycode)) {
      if (!ctrl) {
        return extended(key.scan);
      }
      return key.ctrlScan != 0 ? extended(key.ctrlScan) : KeyAction{TypedInput::refusal()};
    }
  }
  return std::nullopt;
}

std::optional<KeyAction> functionKey(std::int32_t keycode) {
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) {
    return extended(static_cast<std::uint8_t>(kF1 + (keycode - SDLK_F1)));
  }
  if (keycode == SDLK_F11) {
    return extended(kF11);
  }
  if (keycode == SDLK_F12) {
    return extended(kF12);
  }
  return std::nullopt;
}

// Ctrl with a character key gives its control code, as the PC's keyboard
// did; the rest of the character keys give nothing with Ctrl.
KeyAction withCtrl(std::int32_t keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    return character(static_cast<std::uint8_t>(keycode - SDLK_a + 1));
  }
  switch (keycode) {
    case SDLK_LEFTBRACKET:
      return character(27);
    case SDLK_BACKSLASH:
      return character(28);
    case SDLK_RIGHTBRACKET:
      return character(29);
    case SDLK_6:
      return character(30);
    case SDLK_MINUS:
      return character(31);
    case SDLK_2:
    case SDLK_SPACE:
      return extended(kCtrlAtScan);
    default:
      return {};
  }
}

// Alt with a letter or a digit has an extended code of its own.
KeyAction withAlt(std::int32_t keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    return extended(kAltLetterScans[static_cast<std::size_t>(keycode - SDLK_a)]);
  }
  if (keycode >= SDLK_1 && keycode <= SDLK_9) {
    return extended(static_cast<std::uint8_t>(kAltOneScan + (keycode - SDLK_1)));
  }
  if (keycode == SDLK_0) {
    return extended(kAltOneScan + 9);
  }
  return {};
}

bool isCharacterKey(std::int32_t keycode) {
  return keycode >= SDLK_SPACE && keycode < SDLK_DELETE;
}

}  // namespace

KeyAction actionForKey(KeyPress press) {
  const bool ctrl = (press.modifiers & KMOD_CTRL) != 0;
  // Only the left Alt: the right one is AltGr on many layouts and types
  // characters of its own.
  const bool alt = (press.modifiers & KMOD_LALT) != 0;
  const bool shift = (press.modifiers & KMOD_SHIFT) != 0;
  switch (press.keycode) {
    case SDLK_PRINTSCREEN:
      return {std::nullopt, WindowCommand::savePicture};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) {
        return {std::nullopt, WindowCommand::toggleFullScreen};
      }
      return character(ctrl ? 10 : 13);
    case SDLK_BACKSPACE:
      return character(ctrl ? 127 : 8);
    case SDLK_TAB:
      return shift ? extended(kShiftTabScan) : character(9);
    case SDLK_ESCAPE:
      return character(27);
    default:
      break;
  }
  if (auto key = navigation(press, ctrl)) {
    return *key;
  }
  if (auto key = functionKey(press.keycode)) {
    return *key;
  }
  if (isCharacterKey(press.keycode) && ctrl != alt) {
    KeyAction action = ctrl ? withCtrl(press.keycode) : withAlt(press.keycode);
    action.swallowsText = true;
    return action;
  }
  return {};
}

}  // namespace zandorix
