// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/capture/render_replay.hpp"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/speaker_audio.hpp"
#include "platform/capture/capture_host.hpp"
#include "platform/host/play_game.hpp"
#include "platform/pixels/gif_recorder.hpp"
#include "platform/terminal/cast_recorder.hpp"

namespace zandorix {
namespace {

// The speaker of a capture that keeps no sound.
class UnheardSpeaker final : public SpeakerPort {
 public:
  void toneScheduled(const ToneEvent& /*tone*/) override {}
  void silenceFrom(GameTime /*time*/) override {}
};

class GifCapture final : public CapturedPictures {
 public:
  GifCapture(const std::string& path, MonitorLook look) : gif_(path, look) {}
  void present(const Screen& screen, DisplayPhase phase, std::chrono::nanoseconds time) override {
    gif_.present(screen, phase, time);
  }
  void finish(std::chrono::nanoseconds time) { gif_.finish(time); }

 private:
  GifRecorder gif_;
};

class CastCapture final : public CapturedPictures {
 public:
  CastCapture(const std::string& path, bool steady) : cast_(path) {
    if (steady) {
      cast_.showSteady();
    }
  }
  void present(const Screen& screen, DisplayPhase phase, std::chrono::nanoseconds time) override {
    cast_.present(screen, phase.blinkShown, time);
  }
  void finish(std::chrono::nanoseconds time) { cast_.finish(time); }

 private:
  CastRecorder cast_;
};

// One play of the replay on `pace`, presented to `pictures` as a front-end
// whose cursor blinks as `cursorBlink` says (or a steady screen's, with no
// blink), its tones to `speaker`; gives the game's end and the moment it
// came.
struct CapturedEnd {
  GameEnd end;
  std::chrono::nanoseconds time{};
};

CapturedEnd capture(GamePace& pace, const Replay& replay, const std::function<void(Machine&)>& game,
                    PresentSchedule::CursorBlink cursorBlink, bool steady, CapturedPictures* pictures,
                    SpeakerPort& speaker) {
  CaptureHost host(pace, cursorBlink, pictures);
  if (steady) {
    host.showSteady();
  }
  host.playReplay(replay);
  CapturedEnd captured;
  playGame(host, speaker, nullptr, game, [&](const GameEnd& end) {
    captured = {end, host.sinceStart()};
    return end.exitStatus;
  });
  return captured;
}

int statusOf(const CapturedEnd& captured) {
  if (captured.end.failed) {
    std::fprintf(stderr, "zandorix: %s\n", captured.end.message.c_str());
  }
  return captured.end.exitStatus;
}

}  // namespace

int renderReplay(const Replay& replay, const std::function<void(Machine&)>& game, const ReplayCaptures& captures) {
  int status = 0;
  UnheardSpeaker unheard;
  // The window's picture: its cursor mark drawn by the host; the sound
  // recorded beside it, if asked for.
  if (!captures.gifPath.empty() || !captures.recordPath.empty()) {
    GamePace pace(HostTime{0});
    std::optional<GifCapture> gif;
    std::optional<SpeakerAudio> recorder;
    try {
      if (!captures.gifPath.empty()) {
        gif.emplace(captures.gifPath, captures.look);
      }
      if (!captures.recordPath.empty()) {
        recorder.emplace(pace, SpeakerAudioOptions{.mute = true, .recordPath = captures.recordPath});
      }
    } catch (const std::runtime_error& error) {
      throw CaptureError(error.what());
    }
    SpeakerPort& speaker = recorder ? static_cast<SpeakerPort&>(*recorder) : unheard;
    const CapturedEnd captured = capture(pace, replay, game, PresentSchedule::CursorBlink::drawnByHost, captures.steady,
                                         gif ? &*gif : nullptr, speaker);
    recorder.reset();  // completes the recording
    if (gif) {
      gif->finish(captured.time);
    }
    status = statusOf(captured);
  }
  // The terminal's output: its cursor the terminal's own.
  if (!captures.castPath.empty()) {
    GamePace pace(HostTime{0});
    std::optional<CastCapture> cast;
    try {
      cast.emplace(captures.castPath, captures.steady);
    } catch (const std::runtime_error& error) {
      throw CaptureError(error.what());
    }
    const CapturedEnd captured =
        capture(pace, replay, game, PresentSchedule::CursorBlink::terminalsOwn, captures.steady, &*cast, unheard);
    cast->finish(captured.time);
    status = statusOf(captured);
  }
  return status;
}

}  // namespace zandorix
