// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/machine.hpp"
#include "console/pacing.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "game/key_choice.hpp"
#include "game/run_game.hpp"
#include "platform/host/late_front_end.hpp"

namespace zandorix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using testing::kStart;
using testing::LateFrontEnd;

constexpr char kCtrlC = '\x03';

// The speaker's tones go nowhere: the waits alone are looked at.
class NoSpeaker final : public SpeakerPort {
  void toneScheduled(const ToneEvent& /*tone*/) override {}
  void silenceFrom(GameTime /*time*/) override {}
};

std::string screenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      text += static_cast<char>(screen.at(row, column).code);
    }
  }
  return text;
}

void waitForAnyKey(Machine& machine) {
  while (machine.console.pollKey().empty()) {
  }
}

void waitForTitleChoice(Machine& machine) {
  std::string key;
  waitForChoice<char>(machine.console, key, {{"S", 'S'}, {"I", 'I'}});
}

void pause(Machine& machine) {
  machine.time.waitUntil(machine.time.now() + pacing::kDrawingTimePerText * 100'000);
}

void enterLineThenDraw(Machine& machine) {
  machine.console.readLine();
  machine.console.print("YOUR CURRENT BET IS");
  pause(machine);
}

constexpr HostTime kSecond = std::chrono::seconds(1);
constexpr HostTime kMoment = microseconds(10);  // within the drawing of one text

// Keys typed at host times into what the game does, the last a Ctrl+C.
struct CtrlCCase {
  const char* wait;
  std::function<void(Machine&)> game;
  std::vector<std::pair<HostTime, char>> keys;
  // How the program ends: the game's "*Break*" (on the screen and as the
  // message), or no message; or not at all, the game taking Ctrl+C as a key.
  enum class End : std::uint8_t { quietly, withBreak, notAtAll } end;
  bool ctrlCEnds = true;           // false: the page's rule
  const char* shownAtTheEnd = "";  // shows where the game was
};

// Ctrl+C ends the program at every kind of wait, at once, with the bet
// entry's status; only the line entry says "*Break*", as the game did.
// Where it is not asked for (the page) Ctrl+C is a key like any other.
TEST(CtrlC, EndsTheProgramAtEveryWait) {
  using enum CtrlCCase::End;
  const std::vector<CtrlCCase> cases = {
      {"the title's S or I, in a whole game",
       [](Machine& m) { runGame(m); },
       {{60 * kSecond, kCtrlC}},
       quietly,
       true,
       "S = TO SELECT A GAME"},
      {"a choice of keys, after a key it does not take",
       waitForTitleChoice,
       {{kSecond, 'x'}, {2 * kSecond, kCtrlC}},
       quietly},
      {"any key", waitForAnyKey, {{kSecond, kCtrlC}}, quietly},
      {"a timed pause", pause, {{kSecond, kCtrlC}}, quietly},
      {"a counting pause",
       [](Machine& m) {
         float counter = 1;
         m.countingPause(counter, 100'000);
       },
       {{kSecond, kCtrlC}},
       quietly},
      {"typed ahead of the line entry",
       [](Machine& m) {
         pause(m);
         m.console.readLine();
       },
       {{kSecond, '5'}, {kSecond, kCtrlC}},
       quietly},
      {"the line entry", [](Machine& m) { m.console.readLine(); }, {{kSecond, '5'}, {2 * kSecond, kCtrlC}}, withBreak},
      {"the line entry, while its echo draws",
       [](Machine& m) { m.console.readLine(); },
       {{kSecond, '5'}, {kSecond + kMoment, kCtrlC}},
       withBreak},
      {"typed with the line entry's Enter, after it",
       enterLineThenDraw,
       {{kSecond, '5'}, {2 * kSecond, '\r'}, {2 * kSecond, kCtrlC}},
       quietly},
      {"the drawing after the line entry",
       enterLineThenDraw,
       {{kSecond, '5'}, {2 * kSecond, '\r'}, {2 * kSecond + kMoment, kCtrlC}},
       quietly},
      {"the page's wait for any key", waitForAnyKey, {{kSecond, kCtrlC}}, notAtAll, false},
      {"the page's line entry", [](Machine& m) { m.console.readLine(); }, {{kSecond, kCtrlC}}, withBreak, false},
  };
  for (const CtrlCCase& test : cases) {
    SCOPED_TRACE(test.wait);
    GamePace pace{kStart};
    LateFrontEnd frontEnd{pace, microseconds(60), test.ctrlCEnds};
    NoSpeaker speaker;
    Machine machine(Platform{frontEnd, frontEnd, speaker});
    for (const auto& [when, key] : test.keys) {
      frontEnd.typeAt(kStart + when, key);
    }
    std::optional<ProgramEnd> end;
    try {
      test.game(machine);
    } catch (const ProgramEnd& thrown) {
      end = thrown;
    }
    const std::string shown = screenText(machine.console.screen());
    EXPECT_NE(shown.find(test.shownAtTheEnd), std::string::npos) << test.shownAtTheEnd;
    const bool breakShown = shown.find("*Break*") != std::string::npos;
    if (test.end == notAtAll) {
      EXPECT_FALSE(end);
      EXPECT_FALSE(breakShown);
      continue;
    }
    EXPECT_TRUE(end);
    if (!end) {
      continue;
    }
    EXPECT_EQ(end->exitStatus, kExitAfterBreak);
    EXPECT_EQ(end->message, test.end == withBreak ? "*Break*" : "");
    EXPECT_EQ(breakShown, test.end == withBreak);
    // At once: within the drawing of a few texts after the key.
    EXPECT_LT(frontEnd.clock - (kStart + test.keys.back().first), milliseconds(10));
  }
}

}  // namespace
}  // namespace zandorix
