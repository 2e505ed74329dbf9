// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <memory>
#include <string>

#include "platform/host/host_speech.hpp"

namespace zandorix {

// The speech of the desktop's speech service (speech-dispatcher), reached
// over its socket when first wanted. Its calls queue the words to the
// service and return: the service speaks them on its own.
class SpeechDispatcher final : public HostSpeech {
 public:
  SpeechDispatcher();
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;
  ~SpeechDispatcher() override;

  // Reaches the service, once: whether it answered. Not reached, the game
  // plays on without speech, told so on the standard error once, unless
  // `quiet` (where the terminal is the game's, the caller tells it).
  bool connect(bool quiet = false);
  void say(const std::string& text) override;

  static constexpr const char* kUnavailable =
      "zandorix: no speech service (speech-dispatcher): playing on without speech";

 private:
  // libspeechd's connection, which its header names only as a typedef.
  struct Connection;
  std::unique_ptr<Connection> connection_;
  bool tried_ = false;
};

}  // namespace zandorix
