// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/typed_input.hpp"

namespace zandorix {

// A key pressed in the window, as SDL reports it: its key code (SDL_Keycode)
// and the modifiers held (SDL_Keymod), plain values so that the mapping is
// tested without a window.
struct KeyPress {
  std::int32_t keycode = 0;
  std::uint16_t modifiers = 0;
};

// What the window does with a key press beyond giving it to the game.
enum class WindowCommand : std::uint8_t {
  none,
  toggleFullScreen,  // Alt+Enter
  savePicture,       // Print Screen
  toggleSpeech,      // Ctrl+F12: the screen read aloud, or not
  nextLook,          // Ctrl+F11: the next monitor's look
};

struct KeyAction {
  // For the game: the keystroke the PC gave for this key, or a refusal.
  std::optional<TypedInput> typed;
  WindowCommand command = WindowCommand::none;
  // The text input that SDL sends after this press belongs to it and is not
  // typed again (Alt+letter, Ctrl+letter are keys of their own on the PC).
  bool swallowsText = false;
};

// The PC keystroke for a key press that its text does not give: Enter,
// Backspace, Tab, Esc, the arrows and the other extended keys (the keypad's
// with Num Lock off), Ctrl and Alt with letters and digits, and the window's
// own keys. Character keys give nothing here: their characters come as text
// input, with Shift and Caps Lock as typed.
KeyAction actionForKey(KeyPress press);

}  // namespace zandorix
