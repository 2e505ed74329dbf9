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

TEST(WindowKeys, WindowsOwnKeysReachNotTheGame) {
  const KeyAction print = actionForKey({SDLK_PRINTSCREEN, 0});
  EXPECT_EQ(print.command, WindowCommand::savePicture);
  EXPECT_FALSE(print.typed.has_value());
  const KeyAction altEnter = actionForKey({SDLK_RETURN, KMOD_LALT});
  EXPECT_EQ(altEnter.command, WindowCommand::toggleFullScreen);
  EXPECT_FALSE(altEnter.typed.has_value());
  EXPECT_EQ(actionForKey({SDLK_KP_ENTER, KMOD_LALT}).command, WindowCommand::toggleFullScreen);
  for (const std::uint16_t ctrl : {KMOD_LCTRL, KMOD_RCTRL}) {
    const KeyAction speech = actionForKey({SDLK_F12, ctrl});
    EXPECT_EQ(speech.command, WindowCommand::toggleSpeech);
    EXPECT_FALSE(speech.typed.has_value());
  }
  // F12 alone is a key like any other: the host takes it only while it speaks.
  EXPECT_EQ(actionForKey({SDLK_F12, 0}).command, WindowCommand::none);
}

}  // namespace
}  // namespace zandorix
