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
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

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
// The CRT's table: each of the sixteen colours at sixteen brightnesses.
constexpr int kBrightnesses = 16;
constexpr std::size_t kCrtColours = kVgaPalette.size() * kBrightnesses;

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

// The pixel at (x, y) of a picture the GIF holds, row by row 720 wide.
std::size_t indexOf(int x, int y) {
  return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
}

// The bounding box of the pixels that differ, if any do, in two pictures of
// `rows` rows.
std::optional<Rectangle> changedRectangle(const std::vector<std::uint8_t>& before,
                                          const std::vector<std::uint8_t>& after, int rows) {
  std::optional<Rectangle> changed;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* was = &before[indexOf(0, y)];
    const std::uint8_t* is = &after[indexOf(0, y)];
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
// transparent colour), leaving the canvas there as it is: one of the table's
// `colours` that no changed pixel of the area takes, if any. Runs of it pack
// far smaller than the pixels they stand for, so mostly what changed costs room.
int unchangedMark(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                  const Rectangle& area, std::size_t colours) {
  std::array<bool, kCrtColours> taken{};
  for (int y = area.top; y <= area.bottom; ++y) {
    const std::size_t start = indexOf(area.left, y);
    for (std::size_t i = start; i <= start + static_cast<std::size_t>(area.right - area.left); ++i) {
      if (before[i] != after[i]) {
        taken[after[i]] = true;
      }
    }
  }
  for (std::size_t colour = 0; colour < colours; ++colour) {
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

// A picture the GIF holds, the number of its rows and of its table's colours.
struct Held {
  const std::vector<std::uint8_t>& pixels;
  int rows;
  std::size_t colours;
};

// The picture's row on the window's row `shownRow`: its own when the picture
// is drawn at the window's size, the one the window stretches onto it
// otherwise.
int pictureRowOf(int shownRow, int rows) {
  return rows == kShownHeight ? shownRow : sourceRowOf(shownRow);
}

// Writes the area of `after` as the window shows it, as one frame held
// `delay` hundredths and left in place; over the canvas `before`, if any,
// the pixels it leaves as they were are marked as such. GIF_ERROR at the
// first write that fails.
int putFrame(GifFileType* gif, const std::vector<std::uint8_t>* before, const Held& after, const Rectangle& area,
             int delay) {
  // The window's rows that show the picture's rows of the area.
  int top = kShownHeight;
  int bottom = -1;
  for (int y = 0; y < kShownHeight; ++y) {
    const int source = pictureRowOf(y, after.rows);
    if (source >= area.top && source <= area.bottom) {
      top = std::min(top, y);
      bottom = y;
    }
  }
  const int unchanged =
      before != nullptr ? unchangedMark(*before, after.pixels, area, after.colours) : NO_TRANSPARENT_COLOR;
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
    const std::size_t start = indexOf(area.left, pictureRowOf(y, after.rows));
    const std::uint8_t* row = &after.pixels[start];
    if (unchanged != NO_TRANSPARENT_COLOR) {
      markUnchanged(&(*before)[start], row, width, unchanged, line.data());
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

// The CRT's colours: each of the sixteen at a sixteenth of its brightness,
// two sixteenths, ... its full, as the scanlines dim it. Black at every
// brightness is black: its row holds the glow a white pixel sheds on each of
// the other fifteen instead, the commonest colours the mixing makes.
const std::array<std::uint32_t, kCrtColours>& crtColours() {
  static const std::array<std::uint32_t, kCrtColours> kColours = [] {
    std::array<std::uint32_t, kCrtColours> colours{};
    const std::uint32_t glow = (0xFFU * CrtPainter::kGlow) >> 8U;
    for (std::size_t colour = 0; colour < kVgaPalette.size(); ++colour) {
      for (std::size_t level = 0; level < kBrightnesses; ++level) {
        std::uint32_t mixed = 0;
        for (const unsigned shift : {0U, 8U, 16U}) {
          const std::uint32_t primary = (kVgaPalette[colour] >> shift) & 0xFFU;
          mixed |= colour == 0 ? std::max(((kVgaPalette[level] >> shift) & 0xFFU), glow) << shift
                               : static_cast<std::uint32_t>(primary * (level + 1) / kBrightnesses) << shift;
        }
        colours[colour * kBrightnesses + level] = level == 0 && colour == 0 ? 0U : mixed;
      }
    }
    return colours;
  }();
  return kColours;
}

// The number in the CRT's table of the colour nearest to each colour of 15
// bits (five a primary, red highest), by the sum of the squares of the
// primaries' differences.
const std::vector<std::uint8_t>& crtNearest() {
  static const std::vector<std::uint8_t> kNearest = [] {
    const auto& colours = crtColours();
    std::vector<std::uint8_t> nearest(std::size_t{1} << 15U);
    for (std::size_t rgb = 0; rgb < nearest.size(); ++rgb) {
      const auto primary = [&](unsigned shift) {
        const auto five = static_cast<int>((rgb >> shift) & 0x1FU);
        return (five << 3) | (five >> 2);
      };
      int best = std::numeric_limits<int>::max();
      for (std::size_t i = 0; i < colours.size(); ++i) {
        int distance = 0;
        for (const auto& [five, eight] : {std::pair{10U, 16U}, std::pair{5U, 8U}, std::pair{0U, 0U}}) {
          const int difference = primary(five) - static_cast<int>((colours[i] >> eight) & 0xFFU);
          distance += difference * difference;
        }
        if (distance < best) {
          best = distance;
          nearest[rgb] = static_cast<std::uint8_t>(i);
        }
      }
    }
    return nearest;
  }();
  return kNearest;
}

ColourMap colourMapOf(MonitorLook look) {
  std::vector<std::uint32_t> table;
  if (look == MonitorLook::crt) {
    table.assign(crtColours().begin(), crtColours().end());
  } else {
    table.assign(lookPalette(look).begin(), lookPalette(look).end());
  }
  std::vector<GifColorType> colours;
  colours.reserve(table.size());
  for (const std::uint32_t colour : table) {
    colours.push_back({static_cast<GifByteType>(colour >> 16U), static_cast<GifByteType>(colour >> 8U),
                       static_cast<GifByteType>(colour)});
  }
  return {GifMakeMapObject(static_cast<int>(colours.size()), colours.data()), &GifFreeMapObject};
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

GifRecorder::GifRecorder(const std::string& path, MonitorLook look)
    : path_(path), look_(look), rows_(look == MonitorLook::crt ? kShownHeight : kHeight) {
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
    const ColourMap colours = colourMapOf(look_);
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
  draw(screen, phase);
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

void GifRecorder::draw(const Screen& screen, DisplayPhase phase) {
  if (look_ != MonitorLook::crt) {
    // The colours' numbers are the same in every look's table.
    renderScreen(screen, phase, numbers_);
    std::swap(drawn_.pixels, numbers_.pixels);
    return;
  }
  renderScreen(screen, phase, colours_);
  painter_.paint(colours_, kShownWidth, kShownHeight, shown_);
  const std::vector<std::uint8_t>& nearest = crtNearest();
  drawn_.pixels.resize(shown_.pixels.size());
  // A run of one colour, as most of the picture is, looked up once. (The
  // buffers are held in locals: stores of bytes may alias any member.)
  const std::uint32_t* shown = shown_.pixels.data();
  std::uint8_t* drawn = drawn_.pixels.data();
  std::uint32_t last = 0;
  std::uint8_t lastNearest = nearest[0];
  for (std::size_t i = 0; i < shown_.pixels.size(); ++i) {
    const std::uint32_t pixel = shown[i];
    if (pixel != last) {
      last = pixel;
      lastNearest = nearest[((pixel >> 9U) & 0x7C00U) | ((pixel >> 6U) & 0x03E0U) | ((pixel >> 3U) & 0x001FU)];
    }
    drawn[i] = lastNearest;
  }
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

void GifRecorder::write(const Picture& picture, std::int64_t delay) {
  Rectangle changed{0, 0, kWidth - 1, rows_ - 1};
  if (written_) {
    // Each picture written differs from the one before (the same again only
    // lengthens a frame); were it the same, it would be one unchanged pixel.
    changed = changedRectangle(canvas_.pixels, picture.pixels, rows_).value_or(Rectangle{});
  }
  const std::size_t colours = look_ == MonitorLook::crt ? kCrtColours : kVgaPalette.size();
  std::int64_t left = delay;
  bool first = true;
  do {
    // The parts each between the shortest and the longest delay.
    std::int64_t part = std::min<std::int64_t>(left, kLongestDelay);
    if (left - part > 0 && left - part < kShortestDelay) {
      part = left - kShortestDelay;
    }
    check(putFrame(gif_, written_ ? &canvas_.pixels : nullptr, Held{picture.pixels, rows_, colours},
                   first ? changed : Rectangle{}, static_cast<int>(part)));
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
