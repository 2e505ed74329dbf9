// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// zandorix in a web page: the slot machine on the page's canvas.

#include <emscripten.h>

#include <exception>
#include <string>

#include "console/machine.hpp"
#include "console/program_end.hpp"
#include "game/run_game.hpp"
#include "platform/web/web_machine.hpp"

EM_JS(void, pageShowEnd, (const char* message), { ZandorixPage.showEnd(UTF8ToString(message)); });

namespace zandorix {
namespace {

// Until the page has its sound: the speaker's tones are kept to nobody.
class SilentSpeaker final : public SpeakerPort {
 public:
  void toneScheduled(const ToneEvent& /*tone*/) override {}
  void silenceFrom(GameTime /*time*/) override {}
};

void play() {
  static WebMachine page;
  static SilentSpeaker speaker;
  std::string ending;
  try {
    Machine machine(Platform{page, page, speaker});
    runGame(machine);
  } catch (const ProgramEnd& end) {
    ending = end.message;
  } catch (const std::exception& error) {
    ending = std::string("The game stopped: ") + error.what();
  }
  page.presentLast();
  pageShowEnd(ending.c_str());
}

}  // namespace
}  // namespace zandorix

int main() {
  zandorix::play();
  return 0;
}
