// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/window/window_keys.hpp"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/same_key_cases.hpp"
#include "platform/host/typed_text.hpp"
#include "support/case_name.hpp"

namespace zandorix {
namespace {

// A key pressed in the window and the text SDL sends after it, as the
// window's events take them: the game gets the keystroke that the terminal
// and the page give for the same key.
class WindowKeyAsOtherFrontEnds : public ::testing::TestWithParam<SameKeyCase> {};

TEST_P(WindowKeyAsOtherFrontEnds, GivesTheirKeystroke) {
  const WindowKey& key = GetParam().window;
  const KeyAction action = actionForKey({key.keycode, key.modifiers});
  std::vector<TypedInput> typed;
  KeyPressText text;
  text.pressed(action.swallowsText);
  if (action.typed) {
    typed.push_back(*action.typed);
  }
  if (!key.text.empty()) {
    text.typed(key.text, typed);
  }
  EXPECT_EQ(typed, std::vector<TypedInput>{GetParam().typed});
  EXPECT_EQ(action.command, WindowCommand::none);
}

INSTANTIATE_TEST_SUITE_P(SameKeys, WindowKeyAsOtherFrontEnds, ::testing::ValuesIn(sameKeyCases()), testing::CaseName{});

TEST(WindowKeys, CharacterKeysAreLeftToTheirTypedText) {
  // Shift and Caps Lock decide the case in the text SDL sends; the key
  // press itself gives nothing, or a letter would come twice.
  for (const int modifiers : {0, int{KMOD_LSHIFT}, int{KMOD_CAPS}, KMOD_RALT | KMOD_MODE}) {
    for (const std::int32_t keycode : {SDLK_s, SDLK_5, SDLK_SPACE, SDLK_KP_5, SDLK_LSHIFT, SDLK_CAPSLOCK}) {
      const KeyAction action = actionForKey({keycode, static_cast<std::uint16_t>(modifiers)});
      EXPECT_FALSE(action.typed.has_value()) << keycode << " with " << modifiers;
      EXPECT_FALSE(action.swallowsText) << keycode << " with " << modifiers;
    }
  }
}

TEST(WindowKeys, KeypadWithNumLockOnTypesItsDigit) {
  EXPECT_FALSE(actionForKey({SDLK_KP_7, KMOD_NUM}).typed.has_value());
  EXPECT_FALSE(actionForKey({SDLK_KP_PERIOD, KMOD_NUM}).typed.has_value());
}

TEST(WindowKeys, CtrlAndAltWithCharacterKeysTakeTheirText) {
  // The letter that the text input sends after Ctrl+R or Alt+X is not typed.
  EXPECT_TRUE(actionForKey({SDLK_r, KMOD_LCTRL}).swallowsText);
  EXPECT_TRUE(actionForKey({SDLK_x, KMOD_LALT}).swallowsText);
  const KeyAction ctrlDigit = actionForKey({SDLK_1, KMOD_LCTRL});
  EXPECT_FALSE(ctrlDigit.typed.has_value());
  EXPECT_TRUE(ctrlDigit.swallowsText);
}

// The window's own keys, which the game never gets, and the same keys
// without their modifier, which are the game's like any other (F12 the
// host's only while it speaks).
struct WindowKeyCase {
  const char* name = "";
  KeyPress press;
  WindowCommand command = WindowCommand::none;
};

TEST(WindowKeys, WindowsOwnKeysReachNotTheGame) {
  const WindowKeyCase cases[] = {
      {"Print Screen", {SDLK_PRINTSCREEN, 0}, WindowCommand::savePicture},
      {"Alt+Enter", {SDLK_RETURN, KMOD_LALT}, WindowCommand::toggleFullScreen},
      {"Alt+keypad Enter", {SDLK_KP_ENTER, KMOD_LALT}, WindowCommand::toggleFullScreen},
      {"left Ctrl+F12", {SDLK_F12, KMOD_LCTRL}, WindowCommand::toggleSpeech},
      {"right Ctrl+F12", {SDLK_F12, KMOD_RCTRL}, WindowCommand::toggleSpeech},
      {"left Ctrl+F11", {SDLK_F11, KMOD_LCTRL}, WindowCommand::nextLook},
      {"right Ctrl+F11", {SDLK_F11, KMOD_RCTRL}, WindowCommand::nextLook},
      {"Ctrl+Shift+F11", {SDLK_F11, KMOD_LCTRL | KMOD_LSHIFT}, WindowCommand::nextLook},
      {"Enter", {SDLK_RETURN, 0}, WindowCommand::none},
      {"F11", {SDLK_F11, 0}, WindowCommand::none},
      {"Shift+F11", {SDLK_F11, KMOD_LSHIFT}, WindowCommand::none},
      {"F12", {SDLK_F12, 0}, WindowCommand::none},
  };
  for (const WindowKeyCase& key : cases) {
    const KeyAction action = actionForKey(key.press);
    EXPECT_EQ(action.command, key.command) << key.name;
    EXPECT_EQ(action.typed.has_value(), key.command == WindowCommand::none) << key.name;
  }
}

}  // namespace
}  // namespace zandorix
