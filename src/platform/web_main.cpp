// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// zandorix in a web page: the slot machine on the page's canvas.

#include <emscripten.h>

#include <string>

#include "game/run_game.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/play_game.hpp"
#include "platform/web/page_audio.hpp"
#include "platform/web/web_host.hpp"

EM_JS(void, pageShowEnd, (const char* message), { ZandorixPage.showEnd(UTF8ToString(message)); });

namespace zandorix {
namespace {

void play() {
  static GamePace pace(WebHost::pageNow());
  static WebHost page(pace);
  static PageAudio speaker(pace);
  // The page has no bell: its sound beeps for it.
  playGame(page, speaker, &speaker, runGame, [](const GameEnd& end) {
    page.presentLast();
    speaker.stop(page.now());
    const std::string ending = end.failed ? "The game stopped: " + end.message : end.message;
    pageShowEnd(ending.c_str());
    return end.exitStatus;
  });
}

}  // namespace
}  // namespace zandorix

int main() {
  zandorix::play();
  return 0;
}
