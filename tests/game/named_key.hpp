// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <ostream>

#include "console/keystroke.hpp"

namespace zandorix::testing {

// A key for a table of cases, named so that each case reads as the key it
// types ("s", "F1", "Enter").
struct NamedKey {
  const char* name;
  Keystroke key;

  friend void PrintTo(const NamedKey& named, std::ostream* out) { *out << named.name; }
};

}  // namespace zandorix::testing
