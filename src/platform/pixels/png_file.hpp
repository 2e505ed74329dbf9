// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

#include "platform/pixels/crt_picture.hpp"
#include "platform/pixels/icon_picture.hpp"
#include "platform/pixels/pixel_picture.hpp"

namespace zandorix {

// Writes the picture as an 8-bit RGB PNG; throws std::runtime_error naming
// the file and the cause when it cannot.
void writePng(const PixelPicture& picture, const std::string& path);
// Writes the icon as an 8-bit RGB PNG of its size, failing the same way.
void writePng(const IconPicture& icon, const std::string& path);
// Reads back a 720 x 400 PNG (any colour type libpng turns into 8-bit RGB);
// throws std::runtime_error naming the file and the cause when it cannot.
PixelPicture readPng(const std::string& path);
// Writes a picture as shown at its size as an 8-bit RGB PNG, failing the same way.
void writePng(const ShownPicture& picture, const std::string& path);
// Reads back a PNG of any size as a shown picture, failing the same way.
ShownPicture readShownPng(const std::string& path);

}  // namespace zandorix
