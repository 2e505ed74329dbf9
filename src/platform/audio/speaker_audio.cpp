// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/speaker_audio.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <span>

#include "console/game_time.hpp"
#include "platform/audio/sample_clock.hpp"

namespace zandorix {
namespace {

// The sound libraries below SDL (ALSA above all) write their complaints about
// a missing sound card straight to the standard error, which is the player's
// terminal. A game without sound plays on without a word, so their output is
// sent to /dev/null while the device is looked for.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) {
      dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
      close(null);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  ~QuietStandardError() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_;
};

}  // namespace

SpeakerAudio::SpeakerAudio(std::chrono::steady_clock::time_point gameStart, const SpeakerAudioOptions& options)
    : gameStart_(gameStart) {
  if (!options.recordPath.empty()) {
    recorder_ = std::make_unique<SpeakerRecorder>(options.recordPath);
  }
  if (!options.mute) {
    openDevice();
  }
}

SpeakerAudio::~SpeakerAudio() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (recorder_) {
    recorder_->finish();
  }
}

void SpeakerAudio::openDevice() {
  // The terminal handles the signals itself; SDL must leave them alone.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;  // no sound system: the game plays silently
  }
  playback_ = std::make_unique<DevicePlayback>(kPlaybackDelaySamples);
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(kSampleRateHz);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kDeviceBufferSamples;
  wanted.callback = fillDevice;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts to whatever the device takes, so the callback always
  // renders 48 kHz mono in buffers of the size asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    playback_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

GameTime SpeakerAudio::gameNow() const {
  return gameTimeOf(std::chrono::steady_clock::now() - gameStart_);
}

void SpeakerAudio::fillDevice(void* self, std::uint8_t* stream, int bytes) {
  auto& audio = *static_cast<SpeakerAudio*>(self);
  // SDL hands over a buffer of 16-bit samples as bytes.
  const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  audio.playback_->fill(samples, audio.gameNow());
}

void SpeakerAudio::toneScheduled(const ToneEvent& tone) {
  if (playback_) {
    playback_->toneScheduled(tone);
  }
  if (recorder_) {
    recorder_->toneScheduled(tone, gameNow());
  }
}

void SpeakerAudio::silenceFrom(GameTime time) {
  if (playback_) {
    playback_->silenceFrom(time);
  }
  if (recorder_) {
    recorder_->silenceFrom(time);
  }
}

}  // namespace zandorix
