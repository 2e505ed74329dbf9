// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/gif_recorder.hpp"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/pixels/picture_rect.hpp"
#include "platform/pixels/text_renderer.hpp"
#include "platform/pixels/vga_palette.hpp"

namespace zandorix {
namespace {

constexpr int kWidth = PixelPicture::kWidth;
constexpr int kHeight = PixelPicture::kHeight;
constexpr std::chrono::nanoseconds kHundredth = std::chrono::milliseconds(10);
// The palette's eight bits a primary, as the GIF's screen states them.
constexpr int kColourResolution = 8;
constexpr int kPaletteColours = static_cast<int>(kVgaPalette.size());

static_assert(kShownWidth == kWidth, "the window widens the picture by nothing at its base size");

// The picture's row on the window's row `shownRow` at its base size: the
// window stretches 400 rows to 540 with nearest neighbour, each shown row
// taking the picture's row under its middle, floor((y + 1/2) * 400 / 540).
// Shown row 0 takes row 0, 1 row 1, 2 row 1, 3 row 2, ... 539 row 399: each
// picture row is shown once or twice (three rows to every four shown, 20/27).
// Where a shown row's middle lies exactly on a seam between two picture
// rows, every 27th row from 13 (13, 40, ..., 526), this takes the lower one,
// as the window's OpenGL renderer does at all but two of them; SDL's software
// renderer, stepping in 16.16 fixed point, takes the upper one there.
constexpr int sourceRowOf(int shownRow) {
  return (2 * shownRow + 1) * kHeight / (2 * kShownHeight);
}
static_assert(sourceRowOf(0) == 0 && sourceRowOf(13) == 10 && sourceRowOf(kShownHeight - 1) == kHeight - 1);

// A rectangle of the 720 x 400 picture, its sides included.
struct Rectangle {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The bounding box of the pixels that differ, if any do.
std::optional<Rectangle> changedRectangle(const PalettePicture& before, const PalettePicture& after) {
  std::optional<Rectangle> changed;
  for (int y = 0; y < kHeight; ++y) {
    const std::uint8_t* was = &before.pixels[PixelPicture::indexOf(0, y)];
    const std::uint8_t* is = &after.pixels[PixelPicture::indexOf(0, y)];
    if (std::memcmp(was, is, kWidth) == 0) {
      continue;
    }
    int left = 0;
    while (was[left] == is[left]) {
      ++left;
    }
    int right = kWidth - 1;
    while (was[right] == is[right]) {
      --right;
    }
    if (!changed) {
      changed = Rectangle{left, y, right, y};
    } else {
      changed->left = std::min(changed->left, left);
      changed->right = std::max(changed->right, right);
      changed->bottom = y;
    }
  }
  return changed;
}

// The colour a frame over `before` marks its unchanged pixels with (its
// transparent colour), leaving the canvas there as it is: one of the sixteen
// that no changed pixel of the area takes, if any. Runs of it pack far
// smaller than the pixels they stand for, so mostly what changed costs room.
int unchangedMark(const PalettePicture& before, const PalettePicture& after, const Rectangle& area) {
  std::array<bool, kVgaPalette.size()> taken{};
  for (int y = area.top; y <= area.bottom; ++y) {
    const std::size_t start = PixelPicture::indexOf(area.left, y);
    for (std::size_t i = start; i <= start + static_cast<std::size_t>(area.right - area.left); ++i) {
      if (before.pixels[i] != after.pixels[i]) {
        taken[after.pixels[i]] = true;
      }
    }
  }
  for (std::size_t colour = 0; colour < taken.size(); ++colour) {
    if (!taken[colour]) {
      return static_cast<int>(colour);
    }
  }
  return NO_TRANSPARENT_COLOR;
}

// A row of `width` pixels of the picture, `is`, as a frame line: the runs of
// pixels the same as on the canvas, `was`, at least two cells long marked
// `unchanged`. Shorter runs keep their colours: a glyph's pattern broken by
// a few unchanged pixels packs worse than whole.
void markUnchanged(const std::uint8_t* was, const std::uint8_t* is, int width, int unchanged, GifPixelType* line) {
  constexpr int kLeastUnchangedRun = 2 * PixelPicture::kCellWidth;
  std::copy(is, is + width, line);
  for (int x = 0; x < width;) {
    int run = 0;
    while (x + run < width && was[x + run] == is[x + run]) {
      ++run;
    }
    if (run >= kLeastUnchangedRun) {
      std::fill(line + x, line + x + run, static_cast<GifPixelType>(unchanged));
    }
    x += std::max(run, 1);
  }
}

// Writes the area of `after` as the window shows it, as one frame held
// `delay` hundredths and left in place; over the canvas `before`, if any,
// the pixels it leaves as they were are marked as such. GIF_ERROR at the
// first write that fails.
int putFrame(GifFileType* gif, const PalettePicture* before, const PalettePicture& after, const Rectangle& area,
             int delay) {
  // The window's rows that show the picture's rows of the area.
  int top = kShownHeight;
  int bottom = -1;
  for (int y = 0; y < kShownHeight; ++y) {
    const int source = sourceRowOf(y);
    if (source >= area.top && source <= area.bottom) {
      top = std::min(top, y);
      bottom = y;
    }
  }
  const int unchanged = before != nullptr ? unchangedMark(*before, after, area) : NO_TRANSPARENT_COLOR;
  const GraphicsControlBlock control{
      .DisposalMode = DISPOSE_DO_NOT, .UserInputFlag = false, .DelayTime = delay, .TransparentColor = unchanged};
  std::array<GifByteType, 4> extension{};
  const auto length = static_cast<int>(EGifGCBToExtension(&control, extension.data()));
  const int width = area.right - area.left + 1;
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension.data()) == GIF_ERROR ||
      EGifPutImageDesc(gif, area.left, top, width, bottom - top + 1, false, nullptr) == GIF_ERROR) {
    return GIF_ERROR;
  }
  std::array<GifPixelType, kWidth> line{};
  for (int y = top; y <= bottom; ++y) {
    const std::size_t start = PixelPicture::indexOf(area.left, sourceRowOf(y));
    const std::uint8_t* row = &after.pixels[start];
    if (unchanged != NO_TRANSPARENT_COLOR) {
      markUnchanged(&before->pixels[start], row, width, unchanged, line.data());
    } else {
      std::copy(row, row + width, line.begin());
    }
    if (EGifPutLine(gif, line.data(), width) == GIF_ERROR) {
      return GIF_ERROR;
    }
  }
  return GIF_OK;
}

using ColourMap = std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)>;

ColourMap vgaColourMap() {
  std::array<GifColorType, kVgaPalette.size()> colours{};
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(kVgaPalette[i] >> 16U), static_cast<GifByteType>(kVgaPalette[i] >> 8U),
                  static_cast<GifByteType>(kVgaPalette[i])};
  }
  return {GifMakeMapObject(kPaletteColours, colours.data()), &GifFreeMapObject};
}

std::string gifErrorText(int error) {
  const char* text = GifErrorString(error);
  return text != nullptr ? text : "giflib's error " + std::to_string(error);
}

// Removes the file the recorder began, if it is one: a device or a pipe
// named as the GIF is not the recorder's to remove.
void removeFile(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) {
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace

GifRecorder::GifRecorder(const std::string& path) : path_(path) {
  // Opened here rather than by giflib, which makes its files private to
  // their owner: a GIF is made to be shared, as any file the player makes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail(std::strerror(errno));
  }
  int error = 0;
  gif_ = EGifOpenFileHandle(fd, &error);
  if (gif_ == nullptr) {
    ::close(fd);
    fail(gifErrorText(error));
  }
  try {
    EGifSetGifVersion(gif_, true);
    const ColourMap colours = vgaColourMap();
    if (colours == nullptr) {
      fail("no memory for the colour table");
    }
    check(EGifPutScreenDesc(gif_, kShownWidth, kShownHeight, kColourResolution, 0, colours.get()));
    // Loop for ever: the application extension browsers read the count from.
    static constexpr char kLoopApplication[] = "NETSCAPE2.0";
    static constexpr std::array<GifByteType, 3> kForEver = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif_, sizeof kLoopApplication - 1, kLoopApplication));
    check(EGifPutExtensionBlock(gif_, kForEver.size(), kForEver.data()));
    check(EGifPutExtensionTrailer(gif_));
  } catch (const GifError&) {
    if (gif_ != nullptr) {
      int closeError = 0;
      EGifCloseFile(gif_, &closeError);
      gif_ = nullptr;
    }
    removeFile(path_);
    throw;
  }
}

GifRecorder::~GifRecorder() {
  if (gif_ != nullptr) {
    int error = 0;
    EGifCloseFile(gif_, &error);
  }
  if (!complete_) {
    removeFile(path_);
  }
}

void GifRecorder::present(const Screen& screen, DisplayPhase phase, std::chrono::nanoseconds time) {
  checkOpen();
  renderScreen(screen, phase, drawn_);
  if (!started_) {
    started_ = true;
    start_ = latest_ = time;
    std::swap(pending_, drawn_);
    pendingStart_ = 0;
    return;
  }
  latest_ = std::max(latest_, time);
  if (drawn_ == pending_) {
    return;  // the same picture: the one shown stays longer
  }
  const std::int64_t start = hundredthOf(latest_);
  if (start - pendingStart_ >= kShortestDelay) {
    confirmPending(start - pendingStart_);
    pendingStart_ = start;
  }
  // Otherwise the picture before was shown too briefly for a frame of its
  // own: this one takes its place and its time.
  std::swap(pending_, drawn_);
}

void GifRecorder::finish(std::chrono::nanoseconds time) {
  checkOpen();
  if (!started_) {
    fail("no picture was shown");
  }
  const std::int64_t end = hundredthOf(std::max(latest_, time));
  if (end - pendingStart_ >= kShortestDelay) {
    confirmPending(end - pendingStart_);
  } else if (holding_) {
    // The last picture came too near the end for a frame of its own, and
    // there is no next picture to give its time to: the one before keeps it.
    held_.delay += end - pendingStart_;
  } else {
    confirmPending(kShortestDelay);  // a play too short for a frame: its one picture, briefly
  }
  write(held_.picture, held_.delay);
  int error = 0;
  const int closed = EGifCloseFile(gif_, &error);
  gif_ = nullptr;
  if (closed == GIF_ERROR) {
    fail(gifErrorText(error));
  }
  complete_ = true;
}

std::int64_t GifRecorder::hundredthOf(std::chrono::nanoseconds time) const {
  return (time - start_ + kHundredth / 2) / kHundredth;
}

void GifRecorder::confirmPending(std::int64_t delay) {
  if (holding_ && held_.picture == pending_) {
    held_.delay += delay;
    return;
  }
  if (holding_) {
    write(held_.picture, held_.delay);
  }
  std::swap(held_.picture, pending_);
  held_.delay = delay;
  holding_ = true;
}

void GifRecorder::write(const PalettePicture& picture, std::int64_t delay) {
  Rectangle changed{0, 0, kWidth - 1, kHeight - 1};
  if (written_) {
    // Each picture written differs from the one before (the same again only
    // lengthens a frame); were it the same, it would be one unchanged pixel.
    changed = changedRectangle(canvas_, picture).value_or(Rectangle{});
  }
  std::int64_t left = delay;
  bool first = true;
  do {
    // The parts each between the shortest and the longest delay.
    std::int64_t part = std::min<std::int64_t>(left, kLongestDelay);
    if (left - part > 0 && left - part < kShortestDelay) {
      part = left - kShortestDelay;
    }
    check(
        putFrame(gif_, written_ ? &canvas_ : nullptr, picture, first ? changed : Rectangle{}, static_cast<int>(part)));
    left -= part;
    first = false;
  } while (left > 0);
  canvas_.pixels = picture.pixels;
  written_ = true;
}

void GifRecorder::check(int result) {
  if (result == GIF_ERROR) {
    const std::string why = gifErrorText(gif_->Error);
    int error = 0;
    EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    fail(why);
  }
}

void GifRecorder::checkOpen() const {
  if (gif_ == nullptr) {
    fail(complete_ ? "the play was already finished" : "an earlier write failed");
  }
}

void GifRecorder::fail(const std::string& why) const {
  throw GifError("cannot write " + path_ + ": " + why);
}

}  // namespace zandorix
