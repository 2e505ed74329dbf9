// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <filesystem>

namespace zandorix {

// The first of zandorix-001.png, zandorix-002.png, ... that `folder` does
// not hold yet: where Print Screen saves the picture, so that no earlier
// one is written over. Throws std::runtime_error when the folder cannot be
// looked into.
std::filesystem::path freePictureName(const std::filesystem::path& folder);

}  // namespace zandorix
