// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/host/play_game.hpp"

#include <exception>
#include <optional>

#include "console/program_end.hpp"

namespace zandorix {

int playGame(PacedHost& host, SpeakerPort& speaker, HostSound* sound, const std::function<void(Machine&)>& game,
             const std::function<int(const GameEnd&)>& finish) {
  host.setSound(sound);
  // The machine outlives the game's end: the host still shows its screen.
  std::optional<Machine> machine;
  GameEnd end;
  try {
    machine.emplace(Platform{host, host, speaker});
    game(*machine);
  } catch (const ProgramEnd& programEnd) {
    end = {.exitStatus = programEnd.exitStatus, .message = programEnd.message};
  } catch (const std::exception& error) {
    end = {.exitStatus = kExitAfterError, .message = error.what(), .failed = true};
  }
  // The front-end stops its sound its own way; no wait of its finish tends it.
  host.setSound(nullptr);
  return finish(end);
}

}  // namespace zandorix
