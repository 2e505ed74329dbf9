// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

// A GIF read back with giflib's own decoder, frame by frame, and the
// window's picture at its base size that its frames are held to.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "platform/host/blink_rhythm.hpp"
#include "platform/pixels/pixel_picture.hpp"
#include "platform/pixels/text_renderer.hpp"

namespace zandorix::testing {

inline constexpr int kGifWidth = 720;
inline constexpr int kGifHeight = 540;
inline constexpr int kPictureRows = 400;

// One frame as the file has it.
struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int delay = 0;                         // hundredths
  int disposal = 0;                      // the graphics control block's disposal method
  int unchanged = NO_TRANSPARENT_COLOR;  // the index that leaves the canvas as it is
  bool localColours = false;
  std::vector<std::uint8_t> indices;
};

struct ReadGif {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;
  bool loopsForEver = false;
  std::vector<GifFrame> frames;
};

inline bool isForEverLoop(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& name = image.ExtensionBlocks[i];
    const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
    if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
        std::string_view(reinterpret_cast<const char*>(name.Bytes), 11) == "NETSCAPE2.0" && data.ByteCount == 3 &&
        data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}

inline ReadGif readGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  ReadGif read;
  if (gif == nullptr) {
    return read;
  }
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  read.width = gif->SWidth;
  read.height = gif->SHeight;
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& colour = gif->SColorMap->Colors[i];
      read.palette.push_back((std::uint32_t{colour.Red} << 16U) | (std::uint32_t{colour.Green} << 8U) | colour.Blue);
    }
  }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    read.loopsForEver = read.loopsForEver || (i == 0 && isForEverLoop(image));
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK) << "frame " << i << " has no graphics control";
    const GifImageDesc& place = image.ImageDesc;
    const auto count = static_cast<std::size_t>(place.Width) * static_cast<std::size_t>(place.Height);
    read.frames.push_back({place.Left, place.Top, place.Width, place.Height, control.DelayTime, control.DisposalMode,
                           control.TransparentColor, place.ColorMap != nullptr,
                           std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + count)});
  }
  DGifCloseFile(gif, &error);
  return read;
}

// What a browser shows after each frame: the frames' rectangles laid in
// turn on the 720 x 540 canvas, but for their transparent pixels, as palette
// indices.
inline std::vector<std::vector<std::uint8_t>> shownAfterEachFrame(const ReadGif& gif) {
  std::vector<std::vector<std::uint8_t>> shown;
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kGifWidth) * kGifHeight);
  for (const GifFrame& frame : gif.frames) {
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const std::uint8_t index = frame.indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                                                 static_cast<std::size_t>(x)];
        if (index != frame.unchanged) {
          canvas[static_cast<std::size_t>(frame.top + y) * kGifWidth + static_cast<std::size_t>(frame.left + x)] =
              index;
        }
      }
    }
    shown.push_back(canvas);
  }
  return shown;
}

// The window at its base size: the 720 x 400 picture stretched to 720 x 540
// with nearest neighbour, each row showing the picture's row under its
// middle, y + 1/2 scaled by 400 / 540 (three picture rows to four shown;
// at the seams, every 27th row from 13, the lower row).
inline std::vector<std::uint32_t> windowAtBaseSize(const Screen& screen, DisplayPhase phase) {
  PixelPicture picture;
  renderScreen(screen, phase, picture);
  std::vector<std::uint32_t> shown;
  for (int y = 0; y < kGifHeight; ++y) {
    const int source = (2 * y + 1) * kPictureRows / (2 * kGifHeight);
    for (int x = 0; x < kGifWidth; ++x) {
      shown.push_back(picture.at(x, source));
    }
  }
  return shown;
}

}  // namespace zandorix::testing
