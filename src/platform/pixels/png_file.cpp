// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/png_file.hpp"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zandorix {
namespace {

constexpr std::size_t kBytesPerPixel = 3;

// libpng's simplified interface keeps its own state; this frees it on every
// way out.
class PngImage {
 public:
  PngImage() {
    image_.version = PNG_IMAGE_VERSION;
    image_.opaque = nullptr;
  }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  ~PngImage() { png_image_free(&image_); }

  png_image& get() { return image_; }
  std::string message() const { return image_.message; }

 private:
  png_image image_{};
};

void writeRgbPng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.size() * kBytesPerPixel);
  for (const std::uint32_t pixel : pixels) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16U));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8U));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  PngImage image;
  image.get().width = static_cast<png_uint_32>(width);
  image.get().height = static_cast<png_uint_32>(height);
  image.get().format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image.get(), path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot write " + path + ": " + image.message());
  }
}

}  // namespace

void writePng(const PixelPicture& picture, const std::string& path) {
  if (picture.pixels.size() != PixelPicture::kPixelCount) {
    throw std::runtime_error("cannot write " + path + ": the picture is not 720 x 400 pixels");
  }
  writeRgbPng(picture.pixels, PixelPicture::kWidth, PixelPicture::kHeight, path);
}

void writePng(const ShownPicture& picture, const std::string& path) {
  if (picture.width < 1 || picture.height < 1 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    throw std::runtime_error("cannot write " + path + ": the picture's pixels do not fill its size");
  }
  writeRgbPng(picture.pixels, picture.width, picture.height, path);
}

void writePng(const IconPicture& icon, const std::string& path) {
  if (icon.size < 1 ||
      icon.pixels.size() != static_cast<std::size_t>(icon.size) * static_cast<std::size_t>(icon.size)) {
    throw std::runtime_error("cannot write " + path + ": the icon's pixels do not fill its square");
  }
  writeRgbPng(icon.pixels, icon.size, icon.size, path);
}

ShownPicture readShownPng(const std::string& path) {
  PngImage image;
  if (png_image_begin_read_from_file(&image.get(), path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + image.message());
  }
  image.get().format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image.get()));
  if (png_image_finish_read(&image.get(), nullptr, rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + image.message());
  }
  ShownPicture picture{static_cast<int>(image.get().width), static_cast<int>(image.get().height), {}};
  picture.pixels.resize(rgb.size() / kBytesPerPixel);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint8_t* pixel = &rgb[i * kBytesPerPixel];
    picture.pixels[i] = (std::uint32_t{pixel[0]} << 16U) | (std::uint32_t{pixel[1]} << 8U) | pixel[2];
  }
  return picture;
}

PixelPicture readPng(const std::string& path) {
  ShownPicture shown = readShownPng(path);
  if (shown.width != PixelPicture::kWidth || shown.height != PixelPicture::kHeight) {
    throw std::runtime_error("cannot read " + path + ": the picture is " + std::to_string(shown.width) + " x " +
                             std::to_string(shown.height) + " pixels, not 720 x 400");
  }
  PixelPicture picture;
  picture.pixels = std::move(shown.pixels);
  return picture;
}

}  // namespace zandorix
