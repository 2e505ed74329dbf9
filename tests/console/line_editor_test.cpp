// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandorix {
namespace {

using Keys = std::vector<Keystroke>;

Keys text(std::string_view characters) {
  Keys keys;
  for (const char character : characters) {
    keys.push_back(Keystroke::character(static_cast<std::uint8_t>(character)));
  }
  return keys;
}

Keys key(std::uint8_t code) {
  return {Keystroke::character(code)};
}
Keys extended(std::uint8_t scan) {
  return {Keystroke::extended(scan)};
}

Keys operator+(Keys first, const Keys& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const Keys kLeft = extended(scan::kLeft);
const Keys kRight = extended(scan::kRight);
const Keys kHome = extended(scan::kHome);
const Keys kEnd = extended(scan::kEnd);
const Keys kInsert = extended(scan::kInsert);
const Keys kDelete = extended(scan::kDelete);
const Keys kCtrlLeft = extended(scan::kCtrlLeft);
const Keys kCtrlRight = extended(scan::kCtrlRight);
const Keys kCtrlEnd = extended(scan::kCtrlEnd);
const Keys kBackspace = key(8);
const Keys kTab = key(9);
const Keys kEscape = key(27);

struct Typed {
  std::string line;
  std::size_t cursor;
  bool insertMode;
  int refusals;
};

Typed typeInto(LineEditor& editor, const Keys& keys) {
  int refusals = 0;
  for (const Keystroke keystroke : keys) {
    refusals += editor.apply(keystroke).outcome == EditOutcome::refused ? 1 : 0;
  }
  return {editor.line(), editor.cursor(), editor.insertMode(), refusals};
}

struct EditCase {
  const char* name;
  Keys keys;
  std::string line;
  std::size_t cursor;
  bool insertMode;
  int refusals = 0;
};

class LineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditing, KeysGiveTheLineCursorAndMode) {
  const EditCase& expected = GetParam();
  LineEditor editor;
  const Typed typed = typeInto(editor, expected.keys);
  EXPECT_EQ(typed.line, expected.line);
  EXPECT_EQ(typed.cursor, expected.cursor);
  EXPECT_EQ(typed.insertMode, expected.insertMode);
  EXPECT_EQ(typed.refusals, expected.refusals);
}

const std::string kWords = "12 abc..de";

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    ::testing::Values(
        EditCase{"InsertingAZeroMakes5000", text("500") + kLeft + kLeft + kInsert + text("0"), "5000", 2, true},
        EditCase{"EscapeErasesTheLine", text("150") + kEscape + text("75"), "75", 2, false},
        EditCase{"CtrlUErasesLikeEscape", text("150") + key(21), "", 0, false},
        EditCase{"TabFirstGivesEightBlanks", kTab, "        ", 8, false},
        EditCase{"TabGoesToTheNextMultipleOfEight", text("ab") + kTab, "ab      ", 8, false},
        EditCase{"TabOnAStopGivesEightBlanks", text("12345678") + kTab, "12345678        ", 16, false},
        EditCase{"TabOverwritesInOverwriteMode", text("abcdefghij") + kHome + kTab, "        ij", 8, false},
        EditCase{"TabInsertsInInsertMode", text("abc") + kHome + kInsert + kTab, "        abc", 8, true},
        EditCase{"BackspaceDeletesLeftOfTheCursor", text("abc") + kLeft + kBackspace, "ac", 1, false},
        EditCase{"BackspaceAtTheStartDeletesUnderTheCursor", text("abc") + kHome + kBackspace, "bc", 0, false},
        EditCase{"BackspaceOnAnEmptyLineDoesNothing", kBackspace, "", 0, false},
        EditCase{"DeleteTakesTheCharacterUnderTheCursor", text("abc") + kHome + kDelete, "bc", 0, false},
        EditCase{"DeleteAtTheEndDoesNothing", text("abc") + kDelete, "abc", 3, false},
        EditCase{"LeftStopsAtTheStart", text("ab") + kLeft + kLeft + kLeft, "ab", 0, false},
        EditCase{"CtrlRightBracketIsLeft", text("ab") + key(29), "ab", 1, false},
        EditCase{"RightMovesWithinTheLine", text("abc") + kHome + kRight, "abc", 1, false},
        EditCase{"RightAtTheEndAddsABlank", text("ab") + kRight, "ab ", 3, false},
        EditCase{"CtrlBackslashIsRight", text("ab") + key(28), "ab ", 3, false},
        EditCase{"HomeAndEnd", text("abc") + kHome, "abc", 0, false},
        EditCase{"EndAfterHome", text("abc") + kHome + kEnd, "abc", 3, false},
        EditCase{"CtrlKIsHomeCtrlNIsEnd", text("abc") + key(11) + kRight + key(14), "abc", 3, false},
        EditCase{"OverwriteReplacesUnderTheCursor", text("abc") + kHome + text("X"), "Xbc", 1, false},
        EditCase{"InsertMovesTheRestRight", text("abc") + kHome + kInsert + text("X"), "Xabc", 1, true},
        EditCase{"InsertTwiceIsOverwriteAgain", text("abc") + kHome + kInsert + key(18) + text("X"), "Xbc", 1, false},
        EditCase{"CtrlLeftGoesToTheStartOfTheWordBefore", text(kWords) + kCtrlLeft, kWords, 8, false},
        EditCase{"CtrlLeftSkipsToTheWordBeforeThat", text(kWords) + kCtrlLeft + kCtrlLeft, kWords, 3, false},
        EditCase{"CtrlLeftWithNoWordBeforeGoesToTheStart", text("  ab") + key(2) + key(2), "  ab", 0, false},
        EditCase{"CtrlRightGoesToTheStartOfTheNextWord", text(kWords) + kHome + kCtrlRight, kWords, 3, false},
        EditCase{"CtrlRightSkipsPunctuation", text(kWords) + kHome + kCtrlRight + key(6), kWords, 8, false},
        EditCase{"CtrlRightWithNoWordAfterGoesToTheEnd", text("ab  ") + kHome + kCtrlRight, "ab  ", 4, false},
        EditCase{"CtrlEndErasesToTheEnd", text("abcdef") + kHome + kRight + kRight + kCtrlEnd, "ab", 2, false},
        EditCase{"CtrlEErasesToTheEnd", text("abcdef") + kLeft + key(5), "abcde", 5, false},
        EditCase{"TypedControlCodesGoIn", key(1) + key(4) + key(15) + key(16) + key(17) + key(19) + key(22) + key(26),
                 "\x01\x04\x0f\x10\x11\x13\x16\x1a", 8, false},
        EditCase{"HighCodesGoIn", key(255) + key(128), "\xff\x80", 2, false},
        EditCase{"CtrlJAndFunctionKeysAreIgnored",
                 text("a") + key(10) + extended(scan::kF1) + extended(scan::kF10) + extended(scan::kF11) +
                     extended(scan::kF12) + extended(84),
                 "a", 1, false},
        EditCase{"OtherKeysBeep",
                 text("a") + extended(scan::kUp) + extended(scan::kDown) + key(7) + key(12) +
                     extended(scan::kCtrlHome) + key(20) + extended(scan::kPageUp) + key(30) + key(31),
                 "a", 1, false, 9},
        EditCase{"ABeepKeepsInsertMode", text("a") + kInsert + extended(scan::kUp), "a", 1, true, 1}),
    [](const auto& named) { return std::string(named.param.name); });

// Which keys end insert mode: the moves, Ctrl+End, Escape and Enter; the
// others edit in the mode they find.
struct ModeCase {
  const char* name;
  Keys key;
  bool staysInInsertMode;
};

class InsertModeSwitching : public ::testing::TestWithParam<ModeCase> {};

TEST_P(InsertModeSwitching, FollowsTheKey) {
  LineEditor editor;
  typeInto(editor, text("abc def") + kLeft + kLeft + kInsert);
  ASSERT_TRUE(editor.insertMode());
  typeInto(editor, GetParam().key);
  EXPECT_EQ(editor.insertMode(), GetParam().staysInInsertMode);
}

INSTANTIATE_TEST_SUITE_P(EditingKeys, InsertModeSwitching,
                         ::testing::Values(ModeCase{"Left", kLeft, false}, ModeCase{"Right", kRight, false},
                                           ModeCase{"Home", kHome, false}, ModeCase{"End", kEnd, false},
                                           ModeCase{"CtrlLeft", kCtrlLeft, false},
                                           ModeCase{"CtrlRight", kCtrlRight, false},
                                           ModeCase{"CtrlEnd", kCtrlEnd, false}, ModeCase{"Escape", kEscape, false},
                                           ModeCase{"Enter", key(13), false}, ModeCase{"Backspace", kBackspace, true},
                                           ModeCase{"Delete", kDelete, true}, ModeCase{"Tab", kTab, true},
                                           ModeCase{"Character", text("x"), true}),
                         [](const auto& named) { return std::string(named.param.name); });

// The line never grows past 255 characters, whichever key would make it.
struct LimitCase {
  const char* name;
  std::size_t lengthBefore;
  Keys keys;
  std::size_t lengthAfter;
  int refusals;
};

class LineLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LineLimit, RefusesWithTheBellWhatWouldOverflow) {
  LineEditor editor;
  typeInto(editor, text(std::string(GetParam().lengthBefore, 'x')));
  const Typed typed = typeInto(editor, GetParam().keys);
  EXPECT_EQ(typed.line.size(), GetParam().lengthAfter);
  EXPECT_EQ(typed.refusals, GetParam().refusals);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineLimit,
                         ::testing::Values(LimitCase{"TheLastCharacterFits", 254, text("y"), 255, 0},
                                           LimitCase{"OneMoreIsRefused", 255, text("yz"), 255, 2},
                                           LimitCase{"InsertingIntoAFullLineIsRefused", 255,
                                                     kHome + kInsert + text("y"), 255, 1},
                                           LimitCase{"OverwritingAFullLineIsTaken", 255, kHome + text("y"), 255, 0},
                                           LimitCase{"RightAtTheEndOfAFullLineIsRefused", 255, kRight, 255, 1},
                                           LimitCase{"TabThatWouldOverflowIsRefused", 250, kTab, 250, 1},
                                           LimitCase{"TabThatFitsIsTaken", 247, kTab, 248, 0},
                                           LimitCase{"TabFromAStopPastTheLimitIsRefused", 248, kTab, 248, 1}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(LineEditorOutcome, EnterEndsWithTheCursorAtTheEndInOverwriteMode) {
  LineEditor editor;
  typeInto(editor, text("abc") + kHome + kInsert);
  EXPECT_EQ(editor.apply(Keystroke::character(13)).outcome, EditOutcome::ended);
  EXPECT_EQ(editor.cursor(), 3U);
  EXPECT_FALSE(editor.insertMode());
  EXPECT_EQ(editor.line(), "abc");
}

TEST(LineEditorOutcome, CtrlCBreaksAndKeepsTheLine) {
  LineEditor editor;
  typeInto(editor, text("12"));
  EXPECT_EQ(editor.apply(Keystroke::character(3)).outcome, EditOutcome::broken);
  EXPECT_EQ(editor.line(), "12");
}

}  // namespace
}  // namespace zandorix
