// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// How long the pixel renderer takes to draw one frame of the window: the
// cabinet, all 2,000 cells, into the 720 x 400 picture; one PNG of it, as
// Print Screen writes; and a minute of plays as an animated GIF.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/bet_entry.hpp"
#include "game/cabinet.hpp"
#include "game/cabinet_layout.hpp"
#include "game/game.hpp"
#include "game/run_game.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/host/present_schedule.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/gif_recorder.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/png_file.hpp"
#include "platform/pixels/text_renderer.hpp"

namespace zandorix {
namespace {

void drawTheCabinet(HeadlessHost& headless) {
  Game game(headless.machine());
  game.state.geometry.windowTop = kWindowTop;
  game.state.geometry.reelColumn = kReelColumns;
  drawCabinet(game);
}

void cabinetFrames(benchmark::State& state) {
  HeadlessHost headless;
  drawTheCabinet(headless);
  PixelPicture picture;
  bool blinkShown = true;
  for (auto _ : state) {
    renderScreen(headless.screen(), {.blinkShown = blinkShown, .cursorShown = true}, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    blinkShown = !blinkShown;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(cabinetFrames);

// A frame of the cabinet in a look as the window draws it at `width` x
// `height`: the picture in the look's palette (vga and the monochrome
// monitors, which the window's scaling then shows), or the VGA picture
// painted as the CRT shows it at that size.
void cabinetLookFrames(benchmark::State& state, MonitorLook look, int width, int height) {
  HeadlessHost headless;
  drawTheCabinet(headless);
  PixelPicture picture;
  CrtPainter painter;
  ShownPicture shown;
  bool blinkShown = true;
  for (auto _ : state) {
    const DisplayPhase phase{.blinkShown = blinkShown, .cursorShown = true};
    if (look == MonitorLook::crt) {
      renderScreen(headless.screen(), phase, picture);
      painter.paint(picture, width, height, shown);
      benchmark::DoNotOptimize(shown.pixels.data());
    } else {
      renderScreen(headless.screen(), phase, lookPalette(look), picture);
      benchmark::DoNotOptimize(picture.pixels.data());
    }
    blinkShown = !blinkShown;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(cabinetLookFrames, vga, MonitorLook::vga, 720, 400);
BENCHMARK_CAPTURE(cabinetLookFrames, green, MonitorLook::green, 720, 400);
BENCHMARK_CAPTURE(cabinetLookFrames, amber, MonitorLook::amber, 720, 400);
BENCHMARK_CAPTURE(cabinetLookFrames, white, MonitorLook::white, 720, 400);
BENCHMARK_CAPTURE(cabinetLookFrames, crt_720x540, MonitorLook::crt, 720, 540)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cabinetLookFrames, crt_1440x1080, MonitorLook::crt, 1440, 1080)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cabinetLookFrames, crt_1000x750, MonitorLook::crt, 1000, 750)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cabinetLookFrames, crt_2160x1620, MonitorLook::crt, 2160, 1620)->Unit(benchmark::kMicrosecond);

void cabinetPngs(benchmark::State& state) {
  HeadlessHost headless;
  drawTheCabinet(headless);
  PixelPicture picture;
  renderScreen(headless.screen(), {}, picture);
  const std::string path = (std::filesystem::temp_directory_path() / "zandorix-render-benchmark.png").string();
  for (auto _ : state) {
    writePng(picture, path);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(cabinetPngs);

// A moment at which the window presented its picture.
struct Presented {
  Screen screen;
  DisplayPhase phase;
  std::chrono::nanoseconds time;
};

// How long the player takes over each key, and the length of play recorded.
constexpr std::chrono::milliseconds kThinkingPerKey{400};
constexpr std::chrono::seconds kPlayLength{60};

// What the window would present over a minute of plays of $100: each bet
// typed, the lever pulled, the results read, a key at a time after a pause
// in which the blinks turn; the presents as the window's schedule makes them
// (a drawing at most every 10 ms, every pause at once, every turn of a blink).
std::vector<Presented> aMinuteOfPlays() {
  HeadlessHost headless;
  headless.startClockAt({12, 0, 0, 0});
  Game game(headless.machine());
  game.state.geometry.windowTop = kWindowTop;
  game.state.geometry.reelColumn = kReelColumns;
  game.state.breakLimit = 1e9F;
  drawCabinet(game);
  PresentSchedule schedule(HostTime{}, PresentSchedule::CursorBlink::drawnByHost);
  std::vector<Presented> presents;
  HostTime thinking{};  // the player's pauses so far, which the headless host skips
  const auto waitFrom = [&](HostTime now, HostTime end, bool forKey) {
    for (;;) {
      const WaitMoment wait{
          .now = now, .end = end, .forKey = forKey, .pause = PresentSchedule::isPause(now, end, forKey)};
      const WaitStep step = schedule.next(headless.screen(), wait);
      if (step.kind == WaitStep::Kind::present) {
        presents.push_back({headless.screen(), schedule.phaseAt(now), now});
        schedule.presented(headless.screen(), now);
      } else if (step.kind == WaitStep::Kind::sleep && step.wakeAt && *step.wakeAt < end) {
        now = *step.wakeAt;
      } else {
        return;
      }
    }
  };
  const auto hostNow = [&] { return std::chrono::duration_cast<HostTime>(headless.now()) + thinking; };
  headless.onWait([&](TimerCycles length) {
    const HostTime now = hostNow();
    waitFrom(now, now + std::chrono::duration_cast<HostTime>(length), false);
  });
  constexpr std::string_view kPlayKeys = "100\rPk";
  std::size_t key = 0;
  headless.onKeyWait([&] {
    const HostTime now = hostNow();
    waitFrom(now, now + kThinkingPerKey, true);
    thinking += kThinkingPerKey;
    if (now < kPlayLength) {
      headless.type(kPlayKeys.substr(key, 1));
      key = (key + 1) % kPlayKeys.size();
    }
  });
  try {
    headless.run([&](Machine&) {
      for (;;) {
        game.state.bankroll = 5000;
        enterBet(game);
        askPlayOrQuit(game);
        playTheReels(game);
      }
    });
  } catch (const KeyScriptExhausted&) {
    // the minute is over: the player typed no more
  }
  return presents;
}

// The minute of plays written as a GIF in `look`.
void recordAMinute(benchmark::State& state, MonitorLook look) {
  const std::vector<Presented> presents = aMinuteOfPlays();
  const std::string path = (std::filesystem::temp_directory_path() / "zandorix-render-benchmark.gif").string();
  for (auto _ : state) {
    GifRecorder recorder(path, look);
    for (const Presented& present : presents) {
      recorder.present(present.screen, present.phase, present.time);
    }
    recorder.finish(presents.back().time + kThinkingPerKey);
  }
  state.counters["presents"] = static_cast<double>(presents.size());
  state.counters["play_seconds"] = std::chrono::duration<double>(presents.back().time).count();
  state.counters["gif_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
void aMinuteAsGif(benchmark::State& state) {
  recordAMinute(state, MonitorLook::vga);
}
BENCHMARK(aMinuteAsGif)->Unit(benchmark::kMillisecond);

void aMinuteAsCrtGif(benchmark::State& state) {
  recordAMinute(state, MonitorLook::crt);
}
BENCHMARK(aMinuteAsCrtGif)->Unit(benchmark::kMillisecond);

void aMinuteAsGreenGif(benchmark::State& state) {
  recordAMinute(state, MonitorLook::green);
}
BENCHMARK(aMinuteAsGreenGif)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zandorix

BENCHMARK_MAIN();
