// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>

namespace zandorix {

// A decimal number text (its exponent marked E or D) read by the C library,
// correctly rounded; beyond single precision it is infinity, as the game
// reads it.
double libraryNumberValue(std::string text);

}  // namespace zandorix
