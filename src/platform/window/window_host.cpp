// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/window/window_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "platform/pixels/picture_rect.hpp"
#include "platform/pixels/png_file.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "platform/window/picture_file_name.hpp"
#include "platform/window/window_keys.hpp"
#include "platform/window/x11_window_loss.hpp"

namespace zandorix {
namespace {

constexpr const char* kNoDisplay = "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?)";
constexpr int kMinimumWidth = kShownWidth / 4;
constexpr int kMinimumHeight = kShownHeight / 4;

// Sleeps on the window's events until `wakeAt` (for ever when there is none),
// and handles the one that came. SDL counts whole milliseconds: the rest of a
// wait shorter than one is slept on the clock, so that the game's pauses end
// on time.
template <typename Handle>
void sleepOnEvents(std::optional<HostTime> wakeAt, Handle handle) {
  SDL_Event event;
  if (!wakeAt) {
    if (SDL_WaitEvent(&event) != 0) {
      handle(event);
    }
    return;
  }
  const HostTime timeout = std::max(*wakeAt - steadyHostNow(), HostTime::zero());
  const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(timeout);
  if (milliseconds.count() == 0) {
    std::this_thread::sleep_for(timeout);
    return;
  }
  const auto waited = std::min<std::chrono::milliseconds::rep>(milliseconds.count(), std::numeric_limits<int>::max());
  if (SDL_WaitEventTimeout(&event, static_cast<int>(waited)) != 0) {
    handle(event);
  }
}

std::string sdlFailure(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

WindowHost::WindowHost(GamePace& pace, MonitorLook look)
    : PacedHost(pace, PresentSchedule::CursorBlink::drawnByHost), look_(look) {
  // With no display named SDL would try its drivers one by one, and their
  // libraries would tell of their failures on the standard error.
  if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
      SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    throw WindowError(kNoDisplay);
  }
  if (SDL_getenv("WAYLAND_DISPLAY") == nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // The picture's pixels stay whole when scaled: no smoothing, no colours
  // between the sixteen.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::string message = sdlFailure(kNoDisplay);
    SDL_Quit();
    throw WindowError(message);
  }
  // Where there is no display SDL falls back on drivers that draw into
  // memory; the player would see nothing. They serve only when asked for.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    throw WindowError(kNoDisplay);
  }
  SDL_Rect usable{0, 0, kShownWidth, kShownHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int scale = openingScale(usable.w, usable.h);
  window_ = SDL_CreateWindow("ZANDORIX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kShownWidth * scale,
                             kShownHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) {
    // No vertical sync: the spins present a frame every few milliseconds.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, PixelPicture::kWidth,
                                 PixelPicture::kHeight);
  }
  if (texture_ == nullptr) {
    std::string message = sdlFailure("cannot open the window");
    close();
    throw WindowError(message);
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  SDL_StartTextInput();
  watchForWindowLoss(window_);
  endOnCtrlC();
}

WindowHost::~WindowHost() {
  close();
}

void WindowHost::close() {
  if (displayLost()) {
    // The window and what the renderer held went with the X server: SDL,
    // asked to destroy them, would wait for ever for the window's unmapping.
    prescaled_ = nullptr;
    crt_ = nullptr;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    return;
  }
  if (prescaled_ != nullptr) {
    SDL_DestroyTexture(prescaled_);
    prescaled_ = nullptr;
  }
  if (crt_ != nullptr) {
    SDL_DestroyTexture(crt_);
    crt_ = nullptr;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  // SDL's video itself stays until the program ends: quitting it unloads
  // the X and GL libraries it loaded, and what they keep for the process
  // would then be lost to the leak checker's eyes.
}

HostTime WindowHost::hostNow() const {
  return steadyHostNow();
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        drawAgain_ = true;
      }
      break;
    case SDL_SYSWMEVENT:
      noteWindowEvent(event);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      schedule_.forget();  // the texture's pixels may be gone
      break;
    case SDL_KEYDOWN: {
      const KeyAction action = actionForKey(KeyPress{event.key.keysym.sym, event.key.keysym.mod});
      textDecoder_.pressed(action.swallowsText);
      if (action.typed) {
        type(*action.typed);
      }
      if (action.command == WindowCommand::toggleFullScreen && event.key.repeat == 0) {
        toggleFullScreen();
      } else if (action.command == WindowCommand::savePicture && event.key.repeat == 0) {
        savePicture();
      } else if (action.command == WindowCommand::toggleSpeech && event.key.repeat == 0) {
        toggleSpeech();
      } else if (action.command == WindowCommand::nextLook && event.key.repeat == 0) {
        stepLook();
      }
      break;
    }
    case SDL_TEXTINPUT:
      textDecoder_.typed(event.text.text, decoded_);
      for (const TypedInput& input : decoded_) {
        type(input);
      }
      decoded_.clear();
      break;
    default:
      break;
  }
}

void WindowHost::present(HostTime now) {
  shownScreen_ = *screen_;
  shownPhase_ = schedule_.phaseAt(now);
  renderShown();
  presentedOnce_ = true;
  draw();
}

void WindowHost::renderShown() {
  // The CRT's palette is the VGA's: its scanlines and glow are drawn on the
  // VGA picture at the size it is shown at.
  renderScreen(shownScreen_, shownPhase_, lookPalette(look_), picture_);
  uploaded_ = false;
  crtPainted_ = false;
}

void WindowHost::draw() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PicturePlan plan = picturePlanIn(width, height);
  const SDL_Rect target{plan.target.x, plan.target.y, plan.target.width, plan.target.height};
  // The CRT's picture, painted at the target's size, is copied pixel for
  // pixel.
  const bool painted = look_ == MonitorLook::crt && paintCrt(plan.target);
  SDL_Texture* shown = crt_;
  if (!painted) {
    if (!uploaded_) {
      SDL_UpdateTexture(texture_, nullptr, picture_.pixels.data(), PixelPicture::kWidth * sizeof(std::uint32_t));
      uploaded_ = true;
    }
    // Sharp-bilinear where no whole-number scale fills the window: the
    // picture scaled up by whole numbers, pixels kept square-edged, then
    // smoothed into the room; a renderer that cannot draw into a texture
    // scales with nearest neighbour alone.
    const bool smoothed = plan.scaling == PictureScaling::sharpBilinear && prescale(plan);
    shown = smoothed ? prescaled_ : texture_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
  drawAgain_ = false;
}

bool WindowHost::prescale(const PicturePlan& plan) {
  const int width = PixelPicture::kWidth * plan.prescaleX;
  const int height = PixelPicture::kHeight * plan.prescaleY;
  if (prescaled_ != nullptr && (width != prescaledWidth_ || height != prescaledHeight_)) {
    SDL_DestroyTexture(prescaled_);
    prescaled_ = nullptr;
  }
  if (prescaled_ == nullptr) {
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (prescaled_ == nullptr || SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear) != 0) {
      return false;
    }
    prescaledWidth_ = width;
    prescaledHeight_ = height;
  }
  if (SDL_SetRenderTarget(renderer_, prescaled_) != 0) {
    return false;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return true;
}

bool WindowHost::paintCrt(const PictureRect& target) {
  if (target.width <= 0 || target.height <= 0) {
    return false;
  }
  if (crt_ != nullptr && (target.width != crtWidth_ || target.height != crtHeight_)) {
    SDL_DestroyTexture(crt_);
    crt_ = nullptr;
  }
  if (crt_ == nullptr) {
    // A renderer that cannot hold a texture this large shows the VGA
    // picture, scaled as in the vga look.
    crt_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, target.width, target.height);
    if (crt_ == nullptr) {
      return false;
    }
    crtWidth_ = target.width;
    crtHeight_ = target.height;
    crtPainted_ = false;
  }
  if (!crtPainted_) {
    crtPainter_.paint(picture_, target.width, target.height, crtPicture_);
    SDL_UpdateTexture(crt_, nullptr, crtPicture_.pixels.data(),
                      static_cast<int>(static_cast<std::size_t>(crtPicture_.width) * sizeof(std::uint32_t)));
    crtPainted_ = true;
  }
  return true;
}

void WindowHost::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  drawAgain_ = true;
}

void WindowHost::stepLook() {
  look_ = nextLook(look_);
  if (presentedOnce_) {
    // The screen last presented, in the new look: the game's time and pace
    // are not touched.
    renderShown();
    drawAgain_ = true;
  }
}

void WindowHost::savePicture() {
  if (!presentedOnce_) {
    return;  // nothing shown yet
  }
  try {
    const std::filesystem::path path = freePictureName(std::filesystem::current_path());
    // The exact VGA picture, whatever the look: a monochrome one is drawn
    // again in the VGA's colours (the CRT's picture_ is the VGA's already).
    if (isMonochrome(look_)) {
      PixelPicture vga;
      renderScreen(shownScreen_, shownPhase_, vga);
      writePng(vga, path.string());
    } else {
      writePng(picture_, path.string());
    }
  } catch (const std::exception& error) {
    // The game goes on; the player learns why there is no picture.
    std::fprintf(stderr, "zandorix: cannot save the picture: %s\n", error.what());
  }
}

void WindowHost::takeEvents(HostTime /*now*/) {
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    handle(event);
  }
  if (displayLost()) {
    throw ProgramEnd{kExitDisplayGone, displayGoneMessage()};
  }
  if (closed_ || windowLost()) {
    throw ProgramEnd{kExitWindowClosed, {}};
  }
}

void WindowHost::sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& /*wait*/) {
  if (drawAgain_ && presentedOnce_) {
    draw();  // what the window lost, drawn again before anything else
    return;
  }
  sleepOnEvents(wakeAt, [this](const SDL_Event& event) { handle(event); });
}

}  // namespace zandorix
