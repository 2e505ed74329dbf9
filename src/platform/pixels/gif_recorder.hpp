// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "platform/host/blink_rhythm.hpp"
#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/monitor_look.hpp"
#include "platform/pixels/pixel_picture.hpp"

struct GifFileType;

namespace zandorix {

// The GIF could not be written; the message names the file and why.
struct GifError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An animated GIF of the window's picture, frame by frame as the window
// presented it: 720 x 540, the window's base size, in the look it was shown
// in, looping for ever. Its global colour table is the look's sixteen
// colours; for the CRT, whose picture mixes them, a fixed table of each of
// the sixteen at sixteen brightnesses, each pixel the nearest of them. Each frame is
// the rectangle that changed, left in place for the next; each is held as
// long as the game showed it, in the GIF's hundredths of a second, rounded
// so that the frames' delays add up to the whole play's length rounded.
class GifRecorder {
 public:
  // The shortest a frame is held, in hundredths: a picture shown for less
  // gives its time to the next one and is not written. Browsers show a
  // frame of delay 0 or 1 for a tenth of a second, which would slow the
  // spins to a crawl; and the window shows a spin every 10 ms, whose every
  // picture kept would make a minute of play a GIF of 3 MB. At 33 pictures
  // a second the reels still roll, and a minute of play is 1.7 MB.
  static constexpr int kShortestDelay = 3;
  // The longest a GIF frame can be held, in hundredths: a picture shown
  // longer is held on by frames that change nothing.
  static constexpr int kLongestDelay = 0xFFFF;

  // Creates the file; throws GifError when it cannot.
  explicit GifRecorder(const std::string& path, MonitorLook look = MonitorLook::vga);
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;
  // A recorder destroyed before finish completed (the play or the writing
  // failed) removes its file: a GIF that stops part way would pass for the
  // whole play.
  ~GifRecorder();

  // The screen as the window shows it from `time` on (any steady duration
  // since the start of the play; the GIF starts at the first call's), in
  // blink phase `phase`. Calls come in order of time; a time before the last
  // one's is taken as the last one's. Throws GifError when the file cannot
  // be written.
  void present(const Screen& screen, DisplayPhase phase, std::chrono::nanoseconds time);
  // The play ended at `time`: the last picture is held until then and the
  // file completed. Throws GifError when it cannot be, or when nothing was
  // presented.
  void finish(std::chrono::nanoseconds time);

 private:
  // A picture as the GIF holds it, each pixel its colour's number in the
  // table, row by row: 720 x 400 when the window stretches it to 540 rows,
  // 720 x 540 for the CRT, drawn at that size.
  struct Picture {
    std::vector<std::uint8_t> pixels;
    friend bool operator==(const Picture&, const Picture&) = default;
  };
  // A picture and how long it is shown, in hundredths.
  struct Frame {
    Picture picture;
    std::int64_t delay = 0;
  };

  // Draws the screen into drawn_.
  void draw(const Screen& screen, DisplayPhase phase);
  // The hundredth of the play that `time` rounds to, counted from the first
  // picture.
  std::int64_t hundredthOf(std::chrono::nanoseconds time) const;
  // The pending picture lasts `delay` hundredths: it becomes the held one,
  // or lengthens it when the same.
  void confirmPending(std::int64_t delay);
  // Writes `picture` as the next frame, the part that differs from the canvas.
  void write(const Picture& picture, std::int64_t delay);
  // Fails on a write that failed, the file closed: nothing more can be written.
  void check(int result);
  // Fails when the file is complete or was given up.
  void checkOpen() const;
  [[noreturn]] void fail(const std::string& why) const;

  std::string path_;
  MonitorLook look_;
  int rows_;  // the rows of a picture
  GifFileType* gif_ = nullptr;
  bool started_ = false;
  std::chrono::nanoseconds start_{};   // the first picture's time
  std::chrono::nanoseconds latest_{};  // the latest time handed in
  // The picture drawn for the latest call, and what it is drawn from.
  Picture drawn_;
  PalettePicture numbers_;
  PixelPicture colours_;
  CrtPainter painter_;
  ShownPicture shown_;
  // The latest picture, from the hundredth pendingStart_ on; how long it
  // stays is not known yet.
  Picture pending_;
  std::int64_t pendingStart_ = 0;
  // The picture before it, its delay known, not yet written: a next picture
  // that turns out the same only lengthens it.
  Frame held_;
  bool holding_ = false;
  // What the GIF shows after the frames written so far.
  Picture canvas_;
  bool written_ = false;
  bool complete_ = false;
};

}  // namespace zandorix
