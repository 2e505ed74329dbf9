// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/game_pace.hpp"
#include "platform/host/paced_host.hpp"
#include "platform/host/replay.hpp"
#include "platform/host/speech_reading.hpp"
#include "platform/host/typed_input.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/picture_rect.hpp"
#include "platform/pixels/pixel_picture.hpp"

namespace zandorix {

// The game's host in a web page: the text screen drawn as the VGA drew it
// (the pixel renderer's picture, shown on the page's canvas at 4:3 and
// letterboxed) on the monitor of the page's LOOK, the keys typed on the
// page, time from the page's steady clock. The game's one thread runs on
// the page's own: each wait hands the page back to the browser (Asyncify
// suspends the game there) and goes on when its time comes or a key is
// typed. The picture is drawn again only when it changes (the screen, its
// blink, the cursor mark, the look, the CRT's size), and a still key wait
// sets no timer at all, so a game that waits for a key costs the page
// nothing but its blink and its sound. Each wait for a key tells the page
// what it answers, for its on-screen keys, and the words on the screen, for
// a screen reader, with those new since the wait before, for SPEAK. The
// page keeps the game's replay from its start, for the page to save or
// share, and plays one from a link.
class WebHost final : public PacedHost {
 public:
  // The game's time is kept by `pace`, on the page's clock (pageNow).
  // Starts listening to the page's keys.
  explicit WebHost(GamePace& pace);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  // The page's clock (performance.now() less the spans the page was frozen)
  // as the host's time.
  static HostTime pageNow();

  // ConsolePort
  void keyWaitBegins(const KeyWait& wait, std::span<const ScreenArea> readFirst) override;

  // A key typed on the page, from its event handler or its own buttons.
  void typeOnPage(const TypedInput& input);
  // The page's STEADY: blinking cells and the cursor mark shown steadily
  // (PresentSchedule::setSteady), the picture presented again at once.
  void setSteady(bool steady);
  // The page's LOOK: the picture shown on `look`'s monitor, presented
  // again at once; the page is told the look's name.
  void setLook(MonitorLook look);
  MonitorLook look() const { return look_; }
  // A look asked for by name (the page's address): shown where there is
  // such a look, else the page keeps its look and says which there are.
  void askForLook(std::string_view name);
  // The page's canvas changed size: the picture is drawn again in its place.
  void placePicture();
  // Shows the screen as the game left it, once it has ended.
  void presentLast();

  // Plays `replay` back (a link's) before the game starts; the replay kept
  // of the game starts with its records, as a replay file played back does.
  void playFromLink(const Replay& replay);
  // The game's replay so far: the text of its file.
  const std::string& keptReplay() const { return kept_.text(); }

 private:
  HostTime hostNow() const override { return pageNow(); }
  void present(HostTime now) override;
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) override;
  // Tells the page whether the replay still plays, when that changes.
  void showReplaying();
  // The picture shown afresh at the next chance: in the game's next wait,
  // or at once after its end.
  void presentAgain();
  // `pixels` (0xRRGGBB) to the page's canvas, `width` x `height`: the
  // 720 x 400 picture to be scaled into its place, or one painted at the
  // place's own size (`ownSize`).
  void showOnPage(const std::vector<std::uint32_t>& pixels, int width, int height, bool ownSize);

  PixelPicture picture_;
  std::vector<std::uint8_t> canvasPixels_;  // the picture as the canvas takes it: RGBA
  MonitorLook look_ = MonitorLook::vga;
  PicturePlan plan_;  // where the picture goes on the canvas, as last placed
  CrtPainter crt_;
  ShownPicture shown_;  // the CRT's picture at the place's size
  bool over_ = false;   // the game has ended: no wait will present again
  ReplayText kept_;
  bool replayingShown_ = false;
  // What the page's SPEAK has read of the screen so far.
  SpeechReading spoken_;
};

}  // namespace zandorix
