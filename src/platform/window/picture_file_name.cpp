// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/window/picture_file_name.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace zandorix {

// Tries the numbered names in order and returns the first that is free, without creating the file;
// numbers past 999 simply grow wider.
std::filesystem::path freePictureName(const std::filesystem::path& folder) {
  constexpr unsigned kLastNumber = 99'999;
  for (unsigned number = 1; number <= kLastNumber; ++number) {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "zandorix-%03u.png", number);
    std::filesystem::path path = folder / name.data();
    std::error_code error;
    // A symbolic link is looked at itself, not its target, so a dangling one counts as taken.
    const auto type = std::filesystem::symlink_status(path, error).type();
    // Tested before the error, which a missing file may set too.
    if (type == std::filesystem::file_type::not_found) {
      return path;
    }
    if (error) {
      throw std::runtime_error("cannot look into " + folder.string() + ": " + error.message());
    }
  }
  throw std::runtime_error("every picture name up to zandorix-99999.png is taken in " + folder.string());
}

}  // namespace zandorix
