// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/same_key_cases.hpp"

#include <SDL_keycode.h>

#include <array>
#include <iterator>

#include "platform/host/pc_keys.hpp"

namespace zandorix {
namespace {

using namespace scan;

constexpr TypedInput ch(std::uint8_t code) {
  return TypedInput::of(Keystroke::character(code));
}
constexpr TypedInput ext(std::uint8_t scanCode) {
  return TypedInput::of(Keystroke::extended(scanCode));
}
constexpr TypedInput kRefused = TypedInput::refusal();

constexpr std::uint16_t kCtrl = KMOD_LCTRL;
constexpr std::uint16_t kAlt = KMOD_LALT;
constexpr std::uint16_t kShift = KMOD_LSHIFT;
constexpr std::uint16_t kAltGr = KMOD_RALT | KMOD_MODE;

// Characters, the keys of the line entry and the function keys.
const SameKeyCase kKeysOfTheGame[] = {
    // Characters as typed, with Shift, Caps Lock and AltGr (as Windows
    // reports it to the browser: Ctrl and Alt at once).
    {"UpperS", ch('S'), "S", {SDLK_s, kShift, "S"}, PageKey{.key = "S", .code = "KeyS", .shift = true}},
    {"CapsLockA", ch('A'), "A", {SDLK_a, KMOD_CAPS, "A"}, PageKey{.key = "A", .code = "KeyA"}},
    {"LowerI", ch('i'), "i", {SDLK_i, 0, "i"}, PageKey{.key = "i", .code = "KeyI"}},
    {"Digit", ch('5'), "5", {SDLK_5, 0, "5"}, PageKey{.key = "5", .code = "Digit5"}},
    {"Space", ch(' '), " ", {SDLK_SPACE, 0, " "}, PageKey{.key = " ", .code = "Space"}},
    {"Slash", ch('/'), "/", {SDLK_SLASH, 0, "/"}, PageKey{.key = "/", .code = "Slash"}},
    {"Quote", ch('\''), "'", {SDLK_QUOTE, 0, "'"}, PageKey{.key = "'", .code = "Quote"}},
    {"KeypadDigit", ch('7'), "7", {SDLK_KP_7, KMOD_NUM, "7"}, PageKey{.key = "7", .code = "Numpad7"}},
    {"KeypadPoint", ch('.'), ".", {SDLK_KP_PERIOD, KMOD_NUM, "."}, PageKey{.key = ".", .code = "NumpadDecimal"}},
    {"KeypadPlus", ch('+'), "+", {SDLK_KP_PLUS, 0, "+"}, PageKey{.key = "+", .code = "NumpadAdd"}},
    {"EAcute", ch(130), "é", {0xE9, 0, "é"}, PageKey{.key = "é", .code = "Digit2"}},
    {"Pound", ch(156), "£", {SDLK_3, kShift, "£"}, PageKey{.key = "£", .code = "Digit3", .shift = true}},
    {"SharpS", ch(225), "ß", {0xDF, 0, "ß"}, PageKey{.key = "ß", .code = "Minus"}},
    {"EuroRefused", kRefused, "€", {SDLK_e, kAltGr, "€"}, PageKey{.key = "€", .code = "KeyE"}},
    {"AltGrAt", ch('@'), "@", {SDLK_q, kAltGr, "@"}, PageKey{.key = "@", .code = "KeyQ", .ctrl = true, .alt = true}},
    {"AltGrEuroRefused",
     kRefused,
     "€",
     {SDLK_e, kAltGr, "€"},
     PageKey{.key = "€", .code = "KeyE", .ctrl = true, .alt = true}},
    // The keys the line entry acts on.
    {"Enter", ch(13), "\r", {SDLK_RETURN, 0, ""}, PageKey{.key = "Enter", .code = "Enter"}},
    {"KeypadEnter", ch(13), "\r", {SDLK_KP_ENTER, 0, ""}, PageKey{.key = "Enter", .code = "NumpadEnter"}},
    {"CtrlEnter", ch(10), "\n", {SDLK_RETURN, kCtrl, ""}, PageKey{.key = "Enter", .code = "Enter", .ctrl = true}},
    {"Backspace", ch(8), "\x7f", {SDLK_BACKSPACE, 0, ""}, PageKey{.key = "Backspace", .code = "Backspace"}},
    {"CtrlBackspace",
     ch(127),
     std::nullopt,
     {SDLK_BACKSPACE, kCtrl, ""},
     PageKey{.key = "Backspace", .code = "Backspace", .ctrl = true}},
    {"Tab", ch(9), "\t", {SDLK_TAB, 0, ""}, PageKey{.key = "Tab", .code = "Tab"}},
    {"ShiftTab", ext(kShiftTab), "\x1b[Z", {SDLK_TAB, kShift, ""}, PageKey{.key = "Tab", .code = "Tab", .shift = true}},
    {"Esc", ch(27), "\x1b", {SDLK_ESCAPE, 0, ""}, PageKey{.key = "Escape", .code = "Escape"}},
    {"Up", ext(kUp), "\x1b[A", {SDLK_UP, 0, ""}, PageKey{.key = "ArrowUp", .code = "ArrowUp"}},
    {"Down", ext(kDown), "\x1b[B", {SDLK_DOWN, 0, ""}, PageKey{.key = "ArrowDown", .code = "ArrowDown"}},
    {"Left", ext(kLeft), "\x1b[D", {SDLK_LEFT, 0, ""}, PageKey{.key = "ArrowLeft", .code = "ArrowLeft"}},
    {"Right", ext(kRight), "\x1b[C", {SDLK_RIGHT, 0, ""}, PageKey{.key = "ArrowRight", .code = "ArrowRight"}},
    {"ShiftRight",
     ext(kRight),
     std::nullopt,
     {SDLK_RIGHT, kShift, ""},
     PageKey{.key = "ArrowRight", .code = "ArrowRight", .shift = true}},
    {"Home", ext(kHome), "\x1b[H", {SDLK_HOME, 0, ""}, PageKey{.key = "Home", .code = "Home"}},
    {"End", ext(kEnd), "\x1b[F", {SDLK_END, 0, ""}, PageKey{.key = "End", .code = "End"}},
    {"PageUp", ext(kPageUp), "\x1b[5~", {SDLK_PAGEUP, 0, ""}, PageKey{.key = "PageUp", .code = "PageUp"}},
    {"PageDown", ext(kPageDown), "\x1b[6~", {SDLK_PAGEDOWN, 0, ""}, PageKey{.key = "PageDown", .code = "PageDown"}},
    {"Insert", ext(kInsert), "\x1b[2~", {SDLK_INSERT, 0, ""}, PageKey{.key = "Insert", .code = "Insert"}},
    {"Delete", ext(kDelete), "\x1b[3~", {SDLK_DELETE, 0, ""}, PageKey{.key = "Delete", .code = "Delete"}},
    {"KeypadHome", ext(kHome), "\x1b[H", {SDLK_KP_7, 0, ""}, PageKey{.key = "Home", .code = "Numpad7"}},
    {"KeypadLeft", ext(kLeft), "\x1b[D", {SDLK_KP_4, 0, ""}, PageKey{.key = "ArrowLeft", .code = "Numpad4"}},
    {"KeypadInsert", ext(kInsert), "\x1b[2~", {SDLK_KP_0, 0, ""}, PageKey{.key = "Insert", .code = "Numpad0"}},
    {"KeypadDelete",
     ext(kDelete),
     "\x1b[3~",
     {SDLK_KP_PERIOD, 0, ""},
     PageKey{.key = "Delete", .code = "NumpadDecimal"}},
    {"CtrlLeft",
     ext(kCtrlLeft),
     "\x1b[1;5D",
     {SDLK_LEFT, kCtrl, ""},
     PageKey{.key = "ArrowLeft", .code = "ArrowLeft", .ctrl = true}},
    {"CtrlRight",
     ext(kCtrlRight),
     "\x1b[1;5C",
     {SDLK_RIGHT, kCtrl, ""},
     PageKey{.key = "ArrowRight", .code = "ArrowRight", .ctrl = true}},
    {"CtrlHome",
     ext(kCtrlHome),
     "\x1b[1;5H",
     {SDLK_HOME, kCtrl, ""},
     PageKey{.key = "Home", .code = "Home", .ctrl = true}},
    {"CtrlEnd", ext(kCtrlEnd), "\x1b[1;5F", {SDLK_END, kCtrl, ""}, PageKey{.key = "End", .code = "End", .ctrl = true}},
    {"CtrlPageUp",
     ext(kCtrlPageUp),
     "\x1b[5;5~",
     {SDLK_PAGEUP, kCtrl, ""},
     PageKey{.key = "PageUp", .code = "PageUp", .ctrl = true}},
    {"CtrlPageDown",
     ext(kCtrlPageDown),
     "\x1b[6;5~",
     {SDLK_PAGEDOWN, kCtrl, ""},
     PageKey{.key = "PageDown", .code = "PageDown", .ctrl = true}},
    {"CtrlKeypadEnd",
     ext(kCtrlEnd),
     "\x1b[1;5F",
     {SDLK_KP_1, kCtrl, ""},
     PageKey{.key = "End", .code = "Numpad1", .ctrl = true}},
    {"CtrlUpRefused",
     kRefused,
     "\x1b[1;5A",
     {SDLK_UP, kCtrl, ""},
     PageKey{.key = "ArrowUp", .code = "ArrowUp", .ctrl = true}},
    {"CtrlDeleteRefused",
     kRefused,
     "\x1b[3;5~",
     {SDLK_DELETE, kCtrl, ""},
     PageKey{.key = "Delete", .code = "Delete", .ctrl = true}},
    {"AltUp", ext(kUp), std::nullopt, {SDLK_UP, kAlt, ""}, PageKey{.key = "ArrowUp", .code = "ArrowUp", .alt = true}},
    {"CtrlC", ch(3), "\x03", {SDLK_c, kCtrl, ""}, PageKey{.key = "c", .code = "KeyC", .ctrl = true}},
    {"CtrlCapsLockC",
     ch(3),
     "\x03",
     {SDLK_c, kCtrl | KMOD_CAPS, ""},
     PageKey{.key = "C", .code = "KeyC", .ctrl = true}},
    {"CtrlB", ch(2), "\x02", {SDLK_b, kCtrl, ""}, PageKey{.key = "b", .code = "KeyB", .ctrl = true}},
    {"CtrlE", ch(5), "\x05", {SDLK_e, kCtrl, ""}, PageKey{.key = "e", .code = "KeyE", .ctrl = true}},
    {"CtrlF", ch(6), "\x06", {SDLK_f, kCtrl, ""}, PageKey{.key = "f", .code = "KeyF", .ctrl = true}},
    {"CtrlG", ch(7), "\x07", {SDLK_g, kCtrl, ""}, PageKey{.key = "g", .code = "KeyG", .ctrl = true}},
    {"CtrlH", ch(8), "\x08", {SDLK_h, kCtrl, ""}, PageKey{.key = "h", .code = "KeyH", .ctrl = true}},
    {"CtrlI", ch(9), "\t", {SDLK_i, kCtrl, ""}, PageKey{.key = "i", .code = "KeyI", .ctrl = true}},
    {"CtrlK", ch(11), "\x0b", {SDLK_k, kCtrl, ""}, PageKey{.key = "k", .code = "KeyK", .ctrl = true}},
    {"CtrlM", ch(13), "\r", {SDLK_m, kCtrl, ""}, PageKey{.key = "m", .code = "KeyM", .ctrl = true}},
    {"CtrlU", ch(21), "\x15", {SDLK_u, kCtrl, ""}, PageKey{.key = "u", .code = "KeyU", .ctrl = true}},
    {"CtrlR", ch(18), "\x12", {SDLK_r, kCtrl, ""}, PageKey{.key = "r", .code = "KeyR", .ctrl = true}},
    {"CtrlN", ch(14), "\x0e", {SDLK_n, kCtrl, ""}, PageKey{.key = "n", .code = "KeyN", .ctrl = true}},
    {"CtrlLeftBracket",
     ch(27),
     "\x1b",
     {SDLK_LEFTBRACKET, kCtrl, ""},
     PageKey{.key = "[", .code = "BracketLeft", .ctrl = true}},
    {"CtrlBackslash",
     ch(28),
     "\x1c",
     {SDLK_BACKSLASH, kCtrl, ""},
     PageKey{.key = "\\", .code = "Backslash", .ctrl = true}},
    {"CtrlRightBracket",
     ch(29),
     "\x1d",
     {SDLK_RIGHTBRACKET, kCtrl, ""},
     PageKey{.key = "]", .code = "BracketRight", .ctrl = true}},
    {"CtrlSpace",
     ext(kCtrlAt),
     std::string(1, '\0'),
     {SDLK_SPACE, kCtrl, ""},
     PageKey{.key = " ", .code = "Space", .ctrl = true}},
    {"AltX", ext(45), "\x1bx", {SDLK_x, kAlt, ""}, PageKey{.key = "x", .code = "KeyX", .alt = true}},
    {"AltF",
     ext(33),
     "\x1b"
     "f",
     {SDLK_f, kAlt, ""},
     PageKey{.key = "f", .code = "KeyF", .alt = true}},
    {"AltShiftQ",
     ext(16),
     "\x1bQ",
     {SDLK_q, kAlt | kShift, ""},
     PageKey{.key = "Q", .code = "KeyQ", .alt = true, .shift = true}},
    // F1 to F10; the browser keeps from itself those it would act on (help,
    // find, the address bar, caret browsing, reader view, the menu).
    {"F1", ext(kF1), "\x1bOP", {SDLK_F1, 0, ""}, PageKey{.key = "F1", .code = "F1"}},
    {"F2", ext(kF1 + 1), "\x1bOQ", {SDLK_F2, 0, ""}, PageKey{.key = "F2", .code = "F2"}, false},
    {"F3", ext(kF1 + 2), "\x1bOR", {SDLK_F3, 0, ""}, PageKey{.key = "F3", .code = "F3"}},
    {"F4", ext(kF1 + 3), "\x1bOS", {SDLK_F4, 0, ""}, PageKey{.key = "F4", .code = "F4"}, false},
    {"F6", ext(kF1 + 5), "\x1b[17~", {SDLK_F6, 0, ""}, PageKey{.key = "F6", .code = "F6"}},
    {"F7", ext(kF1 + 6), "\x1b[18~", {SDLK_F7, 0, ""}, PageKey{.key = "F7", .code = "F7"}},
    {"F8", ext(kF1 + 7), "\x1b[19~", {SDLK_F8, 0, ""}, PageKey{.key = "F8", .code = "F8"}, false},
    {"F9", ext(kF1 + 8), "\x1b[20~", {SDLK_F9, 0, ""}, PageKey{.key = "F9", .code = "F9"}},
    {"F10", ext(kF10), "\x1b[21~", {SDLK_F10, 0, ""}, PageKey{.key = "F10", .code = "F10"}},
    {"ShiftF10", ext(kF10), std::nullopt, {SDLK_F10, kShift, ""}, PageKey{.key = "F10", .code = "F10", .shift = true}},
    {"CtrlRightWithRightCtrl",
     ext(kCtrlRight),
     "\x1b[1;5C",
     {SDLK_RIGHT, KMOD_RCTRL, ""},
     PageKey{"ArrowRight", "ArrowRight", true}},
    // The browser's own: F12 its developer tools, Alt with a digit its tabs.
    {"F12", ext(kF12), "\x1b[24~", {SDLK_F12, 0, ""}, std::nullopt},
    {"AltZero",
     ext(129),
     "\x1b"
     "0",
     {SDLK_0, kAlt, "0"},
     std::nullopt},
    {"AltOne",
     ext(120),
     "\x1b"
     "1",
     {SDLK_1, kAlt, "1"},
     std::nullopt},
};

// The arrows and the keys above them, on their own and on the keypad (Num
// Lock off), with Ctrl and without: the PC's codes, and what the terminals
// send.
struct NavigationCase {
  const char* name = nullptr;
  TypedInput plain;
  TypedInput withCtrl;
  const char* bytes = nullptr;
  const char* ctrlBytes = nullptr;
  std::int32_t keycode = 0;
  std::int32_t keypadKeycode = 0;
  const char* pageKey = nullptr;
  const char* pageKeypadCode = nullptr;
};

const std::array<NavigationCase, 10> kNavigationCases = {{
    {"Up", ext(72), kRefused, "\x1b[A", "\x1b[1;5A", SDLK_UP, SDLK_KP_8, "ArrowUp", "Numpad8"},
    {"Down", ext(80), kRefused, "\x1b[B", "\x1b[1;5B", SDLK_DOWN, SDLK_KP_2, "ArrowDown", "Numpad2"},
    {"Left", ext(75), ext(115), "\x1b[D", "\x1b[1;5D", SDLK_LEFT, SDLK_KP_4, "ArrowLeft", "Numpad4"},
    {"Right", ext(77), ext(116), "\x1b[C", "\x1b[1;5C", SDLK_RIGHT, SDLK_KP_6, "ArrowRight", "Numpad6"},
    {"Home", ext(71), ext(119), "\x1b[H", "\x1b[1;5H", SDLK_HOME, SDLK_KP_7, "Home", "Numpad7"},
    {"End", ext(79), ext(117), "\x1b[F", "\x1b[1;5F", SDLK_END, SDLK_KP_1, "End", "Numpad1"},
    {"PageUp", ext(73), ext(132), "\x1b[5~", "\x1b[5;5~", SDLK_PAGEUP, SDLK_KP_9, "PageUp", "Numpad9"},
    {"PageDown", ext(81), ext(118), "\x1b[6~", "\x1b[6;5~", SDLK_PAGEDOWN, SDLK_KP_3, "PageDown", "Numpad3"},
    {"Insert", ext(82), kRefused, "\x1b[2~", "\x1b[2;5~", SDLK_INSERT, SDLK_KP_0, "Insert", "Numpad0"},
    {"Delete", ext(83), kRefused, "\x1b[3~", "\x1b[3;5~", SDLK_DELETE, SDLK_KP_PERIOD, "Delete", "NumpadDecimal"},
}};

void addNavigationKeys(std::vector<SameKeyCase>& cases) {
  const std::string prefix = "Navigation";
  for (const NavigationCase& key : kNavigationCases) {
    for (const bool ctrl : {false, true}) {
      const std::uint16_t modifiers = ctrl ? kCtrl : 0;
      const std::string name = prefix + (ctrl ? "Ctrl" : "") + key.name;
      const TypedInput typed = ctrl ? key.withCtrl : key.plain;
      const char* bytes = ctrl ? key.ctrlBytes : key.bytes;
      cases.push_back({name, typed, bytes, {key.keycode, modifiers, ""}, PageKey{key.pageKey, key.pageKey, ctrl}});
      cases.push_back({prefix + "Keypad" + (ctrl ? "Ctrl" : "") + key.name,
                       typed,
                       bytes,
                       {key.keypadKeycode, modifiers, ""},
                       PageKey{key.pageKey, key.pageKeypadCode, ctrl}});
    }
  }
}

// Alt with each letter: the PC's extended codes for A to Z. SDL sends the
// letter as text after the press, which the window must not type again.
constexpr std::array<std::uint8_t, 26> kAltLetterScans = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

void addAltLetters(std::vector<SameKeyCase>& cases) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
  for (std::size_t index = 0; index < kAltLetterScans.size(); ++index) {
    const std::string_view lower = kLetters.substr(index, 1);
    const std::string upper(1, static_cast<char>('A' + index));
    cases.push_back({"AltLetter" + upper,
                     ext(kAltLetterScans[index]),
                     "\x1b" + std::string(lower),
                     {static_cast<std::int32_t>(SDLK_a + index), kAlt, lower},
                     PageKey{.key = std::string(lower), .code = "Key" + upper, .alt = true}});
  }
}

}  // namespace

std::vector<SameKeyCase> sameKeyCases() {
  std::vector<SameKeyCase> cases(std::begin(kKeysOfTheGame), std::end(kKeysOfTheGame));
  addNavigationKeys(cases);
  addAltLetters(cases);
  return cases;
}

}  // namespace zandorix
