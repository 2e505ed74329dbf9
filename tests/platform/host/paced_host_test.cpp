// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/paced_host.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/machine.hpp"
#include "console/pacing.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "game/key_choice.hpp"
#include "game/run_game.hpp"

namespace zandorix {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr HostTime kStart = std::chrono::hours(3);

// A front-end on a virtual clock whose every sleep wakes `late` after the
// moment asked for, as a real one's does; a scripted key ends any sleep when
// it comes, and a sleep with no moment lasts until it.
class LateFrontEnd final : public PacedHost {
 public:
  // `ctrlCEnds`: Ctrl+C ends the program at every wait, as the terminal
  // and the window have it.
  LateFrontEnd(GamePace& pace, HostTime late, bool ctrlCEnds = false)
      : PacedHost(pace, PresentSchedule::CursorBlink::drawnByHost), late_(late) {
    if (ctrlCEnds) {
      endOnCtrlC();
    }
  }

  void typeAt(HostTime when, char key) { keys_.push_back({when, key}); }

  HostTime clock = kStart;
  std::vector<HostTime> presents;
  std::vector<std::optional<HostTime>> sleeps;

 private:
  struct TimedKey {
    HostTime when;
    char key;
  };

  HostTime hostNow() const override { return clock; }
  void takeEvents(HostTime now) override {
    while (!keys_.empty() && keys_.front().when <= now) {
      type(TypedInput::of(Keystroke::character(static_cast<std::uint8_t>(keys_.front().key))));
      keys_.pop_front();
    }
  }
  void present(HostTime now) override { presents.push_back(now); }
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& /*wait*/) override {
    sleeps.push_back(wakeAt);
    // A key wakes the sleep when it comes, at once.
    const std::optional<HostTime> key = keys_.empty() ? std::nullopt : std::optional(keys_.front().when);
    ASSERT_TRUE(wakeAt || key) << "a sleep for events alone, and no key will ever come";
    clock = std::max(clock, std::min(wakeAt ? *wakeAt + late_ : HostTime::max(), key.value_or(HostTime::max())));
  }

  HostTime late_;
  std::deque<TimedKey> keys_;
};

class Host : public ::testing::Test {
 protected:
  void SetUp() override { frontEnd.show(screen); }

  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, microseconds(60)};
  Screen screen;
};

// The spin's drawing: a wait after every text, each woken 60 us late. The
// game's time is exact, the host's clock no more than one lateness behind it,
// and the picture goes out about every 10 ms, not after every text.
TEST_F(Host, DrawsOnTheGamesOwnTime) {
  constexpr int kTexts = 1'000;
  for (int text = 0; text < kTexts; ++text) {
    screen.set(1, 1 + text % 80, {.code = 'x', .foreground = 7, .background = 0});
    frontEnd.waitUntil(frontEnd.now() + pacing::kDrawingTimePerText);
  }
  EXPECT_EQ(frontEnd.now(), kTexts * pacing::kDrawingTimePerText);
  EXPECT_LE(frontEnd.clock - pace.hostTimeOf(frontEnd.now()), microseconds(60));
  ASSERT_GE(frontEnd.presents.size(), 2U);
  for (std::size_t present = 1; present < frontEnd.presents.size(); ++present) {
    EXPECT_GE(frontEnd.presents[present] - frontEnd.presents[present - 1], milliseconds(10));
  }
  EXPECT_LT(frontEnd.presents.size(), static_cast<std::size_t>(kTexts) / 10);
}

// A still screen at a wait for a key alone: the picture once, then one sleep
// with no moment to wake at; the key ends the wait at its own time.
TEST_F(Host, AStillKeyWaitSleepsUntilTheKey) {
  frontEnd.typeAt(kStart + std::chrono::seconds(40), 'S');
  frontEnd.waitForKey(GameTime::max());
  EXPECT_EQ(frontEnd.presents.size(), 1U);
  ASSERT_EQ(frontEnd.sleeps.size(), 1U);
  EXPECT_EQ(frontEnd.sleeps.front(), std::nullopt);
  EXPECT_EQ(frontEnd.now(), pace.gameTimeAt(kStart + std::chrono::seconds(40)));
  EXPECT_EQ(frontEnd.takeTypedKey(), Keystroke::character('S'));
}

// Something blinking on screen wakes the host at each turn of its blink,
// and at nothing else, until the key.
TEST_F(Host, ABlinkingKeyWaitWakesAtEachTurn) {
  screen.set(22, 72, {.code = 'H', .foreground = 0, .background = 7, .blink = true});
  frontEnd.typeAt(kStart + milliseconds(1'000), ' ');
  frontEnd.waitForKey(GameTime::max());
  ASSERT_FALSE(frontEnd.sleeps.empty());
  for (const std::optional<HostTime>& wake : frontEnd.sleeps) {
    ASSERT_TRUE(wake.has_value());
  }
  // A turn every 228.3 ms: four in the second before the key, a picture each.
  EXPECT_EQ(frontEnd.sleeps.size(), 5U);
  EXPECT_EQ(frontEnd.presents.size(), 5U);
}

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
