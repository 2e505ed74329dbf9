// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/window/window_keys.hpp"

#include <SDL_keycode.h>

#include <array>

#include "platform/host/pc_keys.hpp"

namespace zandorix {
namespace {

using namespace scan;

KeyAction typed(Keystroke key) {
  return {TypedInput::of(key), WindowCommand::none, false};
}
KeyAction extended(std::uint8_t scanCode) {
  return typed(Keystroke::extended(scanCode));
}
KeyAction character(std::uint8_t code) {
  return typed(Keystroke::character(code));
}

// The arrows and the keys above them, and the same keys on the keypad.
struct NavigationKeycodes {
  std::int32_t keycode;
  std::int32_t keypadKeycode;  // the same key on the keypad, Num Lock off
  NavigationKey key;
};

constexpr std::array<NavigationKeycodes, kNavigationKeys.size()> kNavigationKeycodes = {{
    {SDLK_UP, SDLK_KP_8, NavigationKey::up},
    {SDLK_DOWN, SDLK_KP_2, NavigationKey::down},
    {SDLK_LEFT, SDLK_KP_4, NavigationKey::left},
    {SDLK_RIGHT, SDLK_KP_6, NavigationKey::right},
    {SDLK_HOME, SDLK_KP_7, NavigationKey::home},
    {SDLK_END, SDLK_KP_1, NavigationKey::end},
    {SDLK_PAGEUP, SDLK_KP_9, NavigationKey::pageUp},
    {SDLK_PAGEDOWN, SDLK_KP_3, NavigationKey::pageDown},
    {SDLK_INSERT, SDLK_KP_0, NavigationKey::insert},
    {SDLK_DELETE, SDLK_KP_PERIOD, NavigationKey::del},
}};

std::optional<KeyAction> navigation(KeyPress press, bool ctrl) {
  const bool numLock = (press.modifiers & KMOD_NUM) != 0;
  for (const NavigationKeycodes& key : kNavigationKeycodes) {
    if (press.keycode == key.keycode || (!numLock && press.keycode == key.keypadKeycode)) {
      return KeyAction{navigationInput(key.key, ctrl)};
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
      return extended(kCtrlAt);
    default:
      return {};
  }
}

// Alt with a letter or a digit has an extended code of its own.
KeyAction withAlt(std::int32_t keycode) {
  // SDL's key codes of the letters and the digits are their characters.
  const bool letterOrDigit = (keycode >= SDLK_a && keycode <= SDLK_z) || (keycode >= SDLK_0 && keycode <= SDLK_9);
  if (const auto key = letterOrDigit ? altKeystroke(static_cast<char>(keycode)) : std::nullopt) {
    return typed(*key);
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
    // F11 and F12 mean nothing of their own to the game: with Ctrl they are
    // the window's keys.
    case SDLK_F11:
      if (ctrl) {
        return {std::nullopt, WindowCommand::nextLook};
      }
      break;
    case SDLK_F12:
      if (ctrl) {
        return {std::nullopt, WindowCommand::toggleSpeech};
      }
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) {
        return {std::nullopt, WindowCommand::toggleFullScreen};
      }
      return character(ctrl ? 10 : 13);
    case SDLK_BACKSPACE:
      return character(ctrl ? 127 : 8);
    case SDLK_TAB:
      return shift ? extended(kShiftTab) : character(9);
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
