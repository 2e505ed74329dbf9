// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "console/screen.hpp"
#include "platform/host/blink_rhythm.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/paced_host.hpp"
#include "platform/host/typed_text.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/picture_rect.hpp"
#include "platform/pixels/pixel_picture.hpp"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zandorix {

// No window can be opened (no display, no video driver).
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The game's host in a window of its own: the text screen drawn as the VGA
// drew it (the pixel renderer's picture, shown at 4:3 and letterboxed) on the
// monitor of the player's look, the keys typed into the window, the game's
// time kept on the steady clock. The picture is drawn again only when it
// changes (the screen, its blink, the cursor mark, the look) or the window
// lost it; waiting sleeps on the window's events, so a game waiting for a key
// costs no processor time. Closing the window ends the program at the next
// wait, by throwing ProgramEnd with kExitWindowClosed.
class WindowHost final : public PacedHost {
 public:
  // The game's time is kept by `pace`, which the sound follows too; the
  // picture is shown in `look` until Ctrl+F11 steps on. Throws WindowError
  // when there is no display.
  WindowHost(GamePace& pace, MonitorLook look);
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override;

  // Closes the window at once; the host is not used afterwards. Safe to
  // call more than once.
  void close();

 private:
  HostTime hostNow() const override;
  void takeEvents(HostTime now) override;
  void present(HostTime now) override;
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) override;

  void handle(const SDL_Event& event);
  // The screen last presented, drawn in the look into picture_, for the
  // next draw to show.
  void renderShown();
  void draw();
  // Paints the CRT's picture of picture_ at the target's size into crt_,
  // where it is not there already; false where the renderer cannot.
  bool paintCrt(const PictureRect& target);
  // Draws the picture into prescaled_ at the plan's whole-number prescale;
  // false where the renderer cannot.
  bool prescale(const PicturePlan& plan);
  void toggleFullScreen();
  void stepLook();
  void savePicture();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;  // the picture at a whole-number prescale, smoothed from there
  int prescaledWidth_ = 0;
  int prescaledHeight_ = 0;
  SDL_Texture* crt_ = nullptr;  // the CRT's picture at the target's size
  int crtWidth_ = 0;
  int crtHeight_ = 0;
  bool crtPainted_ = false;  // crt_ holds the CRT's picture of picture_
  MonitorLook look_;
  // What was presented last, kept for a new look and for Print Screen: the
  // game may have changed its screen since.
  Screen shownScreen_;
  DisplayPhase shownPhase_;
  PixelPicture picture_;   // shownScreen_ in the look's palette (the VGA's for crt)
  bool uploaded_ = false;  // texture_ holds picture_ (the CRT's look needs it only where it cannot paint)
  CrtPainter crtPainter_;
  ShownPicture crtPicture_;
  KeyPressText textDecoder_;  // the UTF-8 text typed, into code page 437, unless its key press took it
  std::vector<TypedInput> decoded_;
  bool presentedOnce_ = false;  // a screen was presented, to draw again, save, or show in another look
  bool drawAgain_ = false;      // the window lost what it showed (exposed, resized)
  bool closed_ = false;         // the player closed the window
};

// The program's end when the player closes the window: the player's way to
// quit, as in any game in a window.
inline constexpr int kExitWindowClosed = 0;
// The program's end when the display is gone (the X server's connection
// lost): as when the terminal is gone.
inline constexpr int kExitDisplayGone = 1;

}  // namespace zandorix
