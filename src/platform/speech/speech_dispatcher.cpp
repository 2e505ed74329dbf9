// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/speech/speech_dispatcher.hpp"

#include <libspeechd.h>

#include <cstdio>
#include <utility>

namespace zandorix {

struct SpeechDispatcher::Connection {
  explicit Connection(SPDConnection* opened) : spd(opened) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    // What is still being said stops with the game.
    spd_cancel(spd);
    spd_close(spd);
  }
  SPDConnection* spd;
};

SpeechDispatcher::SpeechDispatcher() : worker_([this] { run(); }) {}

SpeechDispatcher::~SpeechDispatcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

bool SpeechDispatcher::connect() {
  // Called before any reading is handed over, or on the speech's thread:
  // never on both at once.
  if (!tried_) {
    tried_ = true;
    // The address is the service's own choice (SPEECHD_ADDRESS, else its
    // socket in the user's runtime directory); it is started if need be.
    if (SPDConnection* opened = spd_open("zandorix", "main", nullptr, SPD_MODE_SINGLE)) {
      connection_ = std::make_unique<Connection>(opened);
    } else {
      std::fprintf(stderr, "%s\n", kUnavailable);
    }
  }
  return connection_ != nullptr;
}

void SpeechDispatcher::say(const std::string& text) {
  {
    const std::lock_guard lock(mutex_);
    pending_ = text;
  }
  wake_.notify_one();
}

void SpeechDispatcher::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
    if (stopping_) {
      return;
    }
    const std::string text = *std::exchange(pending_, std::nullopt);
    lock.unlock();
    speak(text);
    lock.lock();
  }
}

void SpeechDispatcher::speak(const std::string& text) {
  if (!connect()) {
    return;
  }
  spd_cancel(connection_->spd);
  if (!text.empty()) {
    spd_say(connection_->spd, SPD_TEXT, text.c_str());
  }
}

}  // namespace zandorix
