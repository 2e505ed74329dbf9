// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "console/platform.hpp"
#include "platform/audio/device_keeper.hpp"
#include "platform/audio/speaker_recorder.hpp"
#include "platform/audio/speaker_synth.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/host_sound.hpp"

namespace zandorix {

struct SpeakerAudioOptions {
  bool mute = false;       // no sound device: the game plays silently
  std::string recordPath;  // when not empty, the sound is also recorded there
};

// The speaker heard through the sound device (SDL audio) and, if asked,
// recorded to a WAV file. Nothing of the sound system is touched until the
// host's first wait (see wakeAt), so the game starts at once; the device is
// closed in silence and opened again for the next sound (see DeviceKeeper).
// Without a device (or muted) the game runs silently. Its timing never
// depends on the sound: the device's calls are made on a thread of their
// own. The playback and the recording follow the game's time as `pace`
// keeps it on the steady clock. Called on the game's thread only.
class SpeakerAudio final : public SpeakerPort, public HostSound {
 public:
  // Throws RecordingError when the recording cannot be written.
  SpeakerAudio(const GamePace& pace, const SpeakerAudioOptions& options);
  SpeakerAudio(const SpeakerAudio&) = delete;
  SpeakerAudio& operator=(const SpeakerAudio&) = delete;
  // Completes the recording, then stops the device (tones still sounding are
  // cut).
  ~SpeakerAudio() override;

  void toneScheduled(const ToneEvent& tone) override;
  void silenceFrom(GameTime time) override;
  // The console's bell for a console that has none (the window), beeped on
  // the sound device beside the speaker. Like a terminal's bell it is not
  // recorded: the recording holds the speaker alone. `time` is when the
  // key was refused (HostSound::ringBell).
  void ringBell(GameTime time) override;
  // The sound's work, done by the host's waits: has the device opened,
  // closed and looked after, on the device's own thread, so that it never
  // waits for them. Returns when it wants to be called again
  // (HostTime::max() for never); while the device opens, soon, to hear how
  // that went.
  HostTime wakeAt(HostTime now, GameTime heard, bool keyWait) override;

  // The device's buffer, and how far behind the game it plays: three
  // buffers (PipeWire at its default cycle of 1,024 samples, as in a
  // virtual machine, asks a fresh stream for four of ours at once, then two
  // a cycle) and the synthesiser's look-ahead, with room for the game's
  // thread waking late and the device's uneven calls: 20 ms (measured:
  // sleeps some 5 ms late at worst on a loaded machine, 8 ms in SDL's wait;
  // the device's calls through PulseAudio up to 4.4 ms early). The device
  // then never has to wait for the game (see DevicePlayback); about 53 ms in
  // all, and 11 ms more until the sound leaves the device's buffer.
  static constexpr int kDeviceBufferSamples = 512;
  static constexpr std::int64_t kBuffersAhead = 3;
  static constexpr std::int64_t kLateWakeRoomSamples = 960;
  static constexpr std::int64_t kPlaybackDelaySamples =
      kBuffersAhead * kDeviceBufferSamples + SpeakerSynth::kLookaheadSamples + kLateWakeRoomSamples;

 private:
  const GamePace& pace_;
  std::unique_ptr<SpeakerRecorder> recorder_;
  std::unique_ptr<DeviceKeeper> device_;
};

}  // namespace zandorix
