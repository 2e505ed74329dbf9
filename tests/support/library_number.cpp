// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "support/library_number.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace zandorix {

double libraryNumberValue(std::string text) {
  for (char& character : text) {
    if (character == 'D' || character == 'd') {
      character = 'e';
    }
  }
  const double value = std::strtod(text.c_str(), nullptr);
  return std::fabs(value) > std::numeric_limits<float>::max() ? std::copysign(HUGE_VAL, value) : value;
}

}  // namespace zandorix
