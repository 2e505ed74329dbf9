// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/screen.hpp"

namespace zandorix::testing {

// The screens the looks are held to, drawn by the game's own code: the
// title, with its red panel on the grey field, and the cabinet at rest, with
// the colours of its pay table side by side.
Screen titleScreen();
Screen cabinetScreen();

}  // namespace zandorix::testing
