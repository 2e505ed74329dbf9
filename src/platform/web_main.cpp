// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// zandorix in a web page: the slot machine on the page's canvas, or a replay
// of a game from a link, which the player then plays on; on the monitor the
// link's look names, where it names one.

#include <emscripten.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/run_game.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/play_game.hpp"
#include "platform/host/replay.hpp"
#include "platform/web/page_audio.hpp"
#include "platform/web/page_fragment.hpp"
#include "platform/web/replay_link.hpp"
#include "platform/web/web_host.hpp"

EM_JS(void, pageShowEnd, (const char* message), { ZandorixPage.showEnd(UTF8ToString(message)); });
EM_JS(void, pageShowBadReplay, (const char* message), { ZandorixPage.showBadReplay(UTF8ToString(message)); });
// The page's fragment, taken from its address (see page.js): its length in
// bytes, then the bytes with a NUL after them.
EM_JS(int, pageFragmentBytes, (), { return lengthBytesUTF8(ZandorixPage.takeFragment()); });
EM_JS(void, pageCopyFragment, (char* out, int size), { stringToUTF8(ZandorixPage.takenFragment(), out, size); });
EM_ASYNC_JS(void, pageAwaitReplayStart, (), { await ZandorixPage.replayStart(); });

namespace zandorix {
namespace {

std::string takeFragment() {
  std::string fragment(static_cast<std::size_t>(pageFragmentBytes()) + 1, '\0');
  pageCopyFragment(fragment.data(), static_cast<int>(fragment.size()));
  fragment.pop_back();
  return fragment;
}

void play(const std::optional<Replay>& replay, std::optional<std::string_view> look) {
  static GamePace pace(WebHost::pageNow());
  static WebHost page(pace);
  static PageAudio speaker(pace);
  if (look) {
    page.askForLook(*look);
  }
  if (replay) {
    page.playFromLink(*replay);
  }
  // The page has no bell: its sound beeps for it.
  playGame(page, speaker, &speaker, runGame, [](const GameEnd& end) {
    page.presentLast();
    speaker.stop(page.now());
    const std::string ending = end.failed ? "The game stopped: " + end.message : end.message;
    pageShowEnd(ending.c_str());
    return end.exitStatus;
  });
}

void start() {
  std::string fragment;
  std::optional<Replay> replay;
  try {
    fragment = takeFragment();
    replay = replayOfFragment(fragment);
  } catch (const ReplayError& error) {
    // Not played: the page says why, and its next key starts a game of the
    // player's own.
    pageShowBadReplay(error.what());
    return;
  }
  if (replay) {
    // The browser lets the page sound only after a key or a click: the
    // replay starts with one, so that it is heard from its start.
    pageAwaitReplayStart();
  }
  play(replay, fragmentField(fragment, kLookField));
}

}  // namespace
}  // namespace zandorix

int main() {
  zandorix::start();
  return 0;
}
