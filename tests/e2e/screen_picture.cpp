// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

// screen_picture KEYS FOLDER [LOOK [WIDTH HEIGHT]]: plays the game on the
// headless host with the keys of KEYS typed (one character key each), up to
// the key wait after the last of them, and writes the screen there as the
// renderer draws it, a 720 x 400 PNG for each of the four phases of blinking
// characters and the cursor mark: FOLDER/blink1-cursor1.png (both shown),
// blink0-cursor1.png, blink1-cursor0.png and blink0-cursor0.png. On the
// monitor LOOK (vga where none is given): in its palette, or for the CRT
// painted at WIDTH x HEIGHT. The browser test compares the page's picture
// with them.

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "game/run_game.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/png_file.hpp"
#include "platform/pixels/text_renderer.hpp"

namespace {

constexpr int kExitUsage = 2;

// The monitor to show, and for the CRT the size it is painted at.
struct Showing {
  zandorix::MonitorLook look = zandorix::MonitorLook::vga;
  int width = 0;
  int height = 0;
};

std::optional<int> sideOf(std::string_view text) {
  int side = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc{} && end == text.data() + text.size() && side > 0 ? std::optional<int>(side) : std::nullopt;
}

// The look and size of the arguments after KEYS FOLDER; none where they are wrong.
std::optional<Showing> showingOf(int count, char** arguments) {
  if (count == 0) {
    return Showing{};
  }
  const std::optional<zandorix::MonitorLook> look = zandorix::lookNamed(arguments[0]);
  if (!look || (*look == zandorix::MonitorLook::crt) != (count == 3) || (count != 1 && count != 3)) {
    return std::nullopt;
  }
  if (count == 1) {
    return Showing{.look = *look};
  }
  const std::optional<int> width = sideOf(arguments[1]);
  const std::optional<int> height = sideOf(arguments[2]);
  if (!width || !height) {
    return std::nullopt;
  }
  return Showing{.look = *look, .width = *width, .height = *height};
}

void writePhases(const zandorix::Screen& screen, const Showing& showing, const std::string& folder) {
  zandorix::CrtPainter crt;
  for (const bool blinkShown : {true, false}) {
    for (const bool cursorShown : {true, false}) {
      const zandorix::DisplayPhase phase{.blinkShown = blinkShown, .cursorShown = cursorShown};
      const std::string name = std::string{"/blink"} + (blinkShown ? "1" : "0") + "-cursor" + (cursorShown ? "1" : "0");
      zandorix::PixelPicture picture;
      if (showing.look == zandorix::MonitorLook::crt) {
        zandorix::renderScreen(screen, phase, picture);
        zandorix::ShownPicture shown;
        crt.paint(picture, showing.width, showing.height, shown);
        zandorix::writePng(shown, folder + name + ".png");
      } else {
        zandorix::renderScreen(screen, phase, zandorix::lookPalette(showing.look), picture);
        zandorix::writePng(picture, folder + name + ".png");
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Showing> showing = argc >= 3 ? showingOf(argc - 3, argv + 3) : std::nullopt;
  if (!showing) {
    std::fprintf(stderr,
                 "Usage: screen_picture KEYS FOLDER [LOOK [WIDTH HEIGHT]]\n"
                 "LOOK: one of %s; WIDTH and HEIGHT for crt only\n",
                 zandorix::lookNameList().c_str());
    return kExitUsage;
  }
  try {
    zandorix::HeadlessHost headless;
    headless.type(std::string_view{argv[1]});
    try {
      const auto end = headless.run([](zandorix::Machine& machine) { zandorix::runGame(machine); });
      std::fprintf(stderr, "screen_picture: the game ended (status %d) before its keys ran out\n",
                   end ? end->exitStatus : -1);
      return 1;
    } catch (const zandorix::KeyScriptExhausted&) {
      // The game waits for the key after the last one typed: the screen to show.
    }
    writePhases(headless.screen(), *showing, argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screen_picture: %s\n", error.what());
    return 1;
  }
  return 0;
}
