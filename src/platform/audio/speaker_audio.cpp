// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/speaker_audio.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <span>

#include "console/game_time.hpp"
#include "platform/audio/device_playback.hpp"
#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_device.hpp"

namespace zandorix {
namespace {

// The sound libraries below SDL (ALSA above all) write their complaints about
// a missing sound card straight to the standard error, which is the player's
// terminal. A game without sound plays on without a word, so the standard
// error goes to /dev/null while the sound system is set up or given back.
// That happens on the device's worker thread; the game's thread writes to
// the standard error only once the game is over and the worker has ended
// (or, in the window, when a picture cannot be saved, a message that an
// opening at the same moment would swallow).
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) {
      dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
      ::close(null);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  ~QuietStandardError() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }

 private:
  int saved_;
};

// SDL's sound, set up, opened, looked at and given back on the device's
// worker thread only (see DeviceWorker): SDL does not promise that these are
// safe beside the window's events, which the window, set up before, handles
// on the game's thread; the sound touches nothing of the window's. SDL's own
// audio thread calls `fill`.
class SdlSoundDevice final : public SoundDevice {
 public:
  explicit SdlSoundDevice(const GamePace& pace) : pace_(pace) {}
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;
  // At the end: when the window is not using SDL as well, all of SDL goes,
  // which also frees the hint.
  ~SdlSoundDevice() override {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
      SDL_Quit();
    }
  }

  bool open(DevicePlayback& playback) override {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;  // no sound system: the game plays silently
    }
    playback_ = &playback;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(kSampleRateHz);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = SpeakerAudio::kDeviceBufferSamples;
    wanted.callback = fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the device takes, so the callback always
    // renders 48 kHz mono in buffers of the size asked for. The device
    // opens paused.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool lost() override { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED; }

  void close() override {
    const QuietStandardError quiet;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static void fill(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlSoundDevice*>(self);
    // SDL hands over a buffer of 16-bit samples as bytes.
    const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                          static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    // The clock first: what is settled is read after it (see settledAt).
    const HostTime now = steadyHostNow();
    device.playback_->fill(samples, device.pace_.gameTimeAt(now), device.pace_.settledAt(now));
  }

  const GamePace& pace_;
  SDL_AudioDeviceID device_ = 0;
  DevicePlayback* playback_ = nullptr;  // set before the device starts
};

}  // namespace

SpeakerAudio::SpeakerAudio(const GamePace& pace, const SpeakerAudioOptions& options) : pace_(pace) {
  if (!options.recordPath.empty()) {
    recorder_ = std::make_unique<SpeakerRecorder>(options.recordPath);
  }
  if (!options.mute) {
    // Hints are set here, on the game's thread, before the device's worker
    // starts: SDL's hints are not safe to set beside their readers. The
    // terminal handles the signals itself; SDL must leave them alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    device_ = std::make_unique<DeviceKeeper>(std::make_unique<SdlSoundDevice>(pace), pace, kPlaybackDelaySamples);
  }
}

SpeakerAudio::~SpeakerAudio() {
  // The recording first, which depends on no device; the device is closed
  // after, when its keeper goes.
  if (recorder_) {
    recorder_->finish();
  }
}

void SpeakerAudio::toneScheduled(const ToneEvent& tone) {
  if (device_) {
    device_->toneScheduled(tone);
  }
  if (recorder_) {
    recorder_->toneScheduled(tone, pace_.now());
  }
}

void SpeakerAudio::silenceFrom(GameTime time) {
  if (device_) {
    device_->silenceFrom(time);
  }
  if (recorder_) {
    recorder_->silenceFrom(time);
  }
}

void SpeakerAudio::ringBell(GameTime time) {
  if (device_) {
    device_->bellRung(time);
  }
}

HostTime SpeakerAudio::wakeAt(HostTime now, GameTime /*heard*/, bool keyWait) {
  return device_ ? device_->tend(now, keyWait) : HostTime::max();
}

}  // namespace zandorix
