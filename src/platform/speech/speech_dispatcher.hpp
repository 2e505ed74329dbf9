// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/host/host_speech.hpp"

namespace zandorix {

// The speech of the desktop's speech service (speech-dispatcher). Its calls
// are made on a thread of its own: each waits for the service's answer over
// its socket (a few milliseconds, longer where the service is busy stopping
// its voice), which the game's time must not. A reading handed over while
// another still waits to be sent replaces it: each cuts short the one
// before anyway.
class SpeechDispatcher final : public HostSpeech {
 public:
  SpeechDispatcher();
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;
  // Silences what is still being said, after the call in hand.
  ~SpeechDispatcher() override;

  // Reaches the service, on the caller's thread, once: whether it answered.
  // Not reached, the game plays on without speech, told so on the standard
  // error once. Where this is not called first, the first reading reaches
  // it, on the speech's own thread.
  bool connect();
  // Hands `text` to the speech's thread and returns.
  void say(const std::string& text) override;

  static constexpr const char* kUnavailable =
      "zandorix: no speech service (speech-dispatcher): playing on without speech";

 private:
  // libspeechd's connection, which its header names only as a typedef.
  struct Connection;

  void run();
  void speak(const std::string& text);

  std::unique_ptr<Connection> connection_;
  bool tried_ = false;  // connect() once, on the caller's thread or the speech's
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::string> pending_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace zandorix
