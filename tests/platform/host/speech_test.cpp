// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "console/key_wait.hpp"
#include "console/screen.hpp"
#include "platform/host/host_speech.hpp"
#include "platform/host/late_front_end.hpp"

namespace zandorix {
namespace {

using std::chrono::milliseconds;
using testing::kStart;
using testing::LateFrontEnd;

constexpr Keystroke kF12 = Keystroke::extended(scan::kF12);

class NotedSpeech final : public HostSpeech {
 public:
  void say(const std::string& text) override { said.push_back(text); }
  std::vector<std::string> said;
};

// The host reading the screen at its waits for a key, on virtual time.
class HostReading : public ::testing::Test {
 protected:
  void SetUp() override {
    frontEnd.show(screen);
    frontEnd.setSpeech(&speech, true);
    screen.setRun(1, 1, "BAR BAR BAR", Cell{});
    screen.setRun(20, 10, "YOUR NEW BANKROLL: $ 4,900", Cell{});
  }

  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, std::chrono::microseconds(60)};
  Screen screen;
  NotedSpeech speech;
  static constexpr std::array<ScreenArea, 1> kResults = {{{20, 1, 20, 80}}};
};

TEST_F(HostReading, EachWaitSaysWhatIsNewResultsFirst) {
  frontEnd.keyWaitBegins(KeyWait{.kind = KeyWaitKind::anyKey, .keys = {}}, kResults);
  // Told again after a refused key: the same screen, nothing said.
  frontEnd.keyWaitBegins(KeyWait{.kind = KeyWaitKind::anyKey, .keys = {}}, kResults);
  screen.setRun(22, 10, "5", Cell{});
  frontEnd.keyWaitBegins(KeyWait{.kind = KeyWaitKind::lineEntry, .keys = {}}, kResults);
  EXPECT_EQ(speech.said, (std::vector<std::string>{"YOUR NEW BANKROLL: $ 4,900\nBAR BAR BAR", "5"}));
}

// F12 reads the whole screen again, and the game never sees it; the wait
// goes on to its end.
TEST_F(HostReading, F12ReadsTheWholeScreenAgainAndIsNotTheGames) {
  frontEnd.keyWaitBegins(KeyWait{.kind = KeyWaitKind::anyKey, .keys = {}}, kResults);
  screen.setRun(22, 10, "5", Cell{});
  frontEnd.keyWaitBegins(KeyWait{.kind = KeyWaitKind::lineEntry, .keys = {}}, kResults);
  frontEnd.typeAt(kStart + milliseconds(100), kF12);
  frontEnd.waitForKey(std::chrono::duration_cast<GameTime>(milliseconds(500)));
  EXPECT_EQ(frontEnd.takeTypedKey(), std::nullopt);
  ASSERT_EQ(speech.said.size(), 3U);
  EXPECT_EQ(speech.said.back(), "YOUR NEW BANKROLL: $ 4,900\nBAR BAR BAR\n5");
}

// Off, the speech says nothing and F12 is the game's again; on, it reads
// the screen as it stands.
TEST_F(HostReading, TurnedOffItIsSilencedAndTurnedOnItReadsTheScreen) {
  frontEnd.toggleSpeech();
  EXPECT_EQ(speech.said, std::vector<std::string>{""});
  frontEnd.keyWaitBegins(KeyWait{.kind = KeyWaitKind::anyKey, .keys = {}}, kResults);
  frontEnd.typeAt(kStart + milliseconds(100), kF12);
  frontEnd.waitForKey(GameTime::max());
  EXPECT_EQ(frontEnd.takeTypedKey(), kF12);
  frontEnd.toggleSpeech();
  EXPECT_EQ(speech.said, (std::vector<std::string>{"", "YOUR NEW BANKROLL: $ 4,900\nBAR BAR BAR"}));
}

// Without a speech, F12 is the game's like any key.
TEST(HostWithoutSpeech, F12IsTheGames) {
  GamePace pace{kStart};
  LateFrontEnd frontEnd{pace, std::chrono::microseconds(60)};
  Screen screen;
  frontEnd.show(screen);
  frontEnd.toggleSpeech();
  frontEnd.typeAt(kStart + milliseconds(100), kF12);
  frontEnd.waitForKey(GameTime::max());
  EXPECT_EQ(frontEnd.takeTypedKey(), kF12);
}

}  // namespace
}  // namespace zandorix
