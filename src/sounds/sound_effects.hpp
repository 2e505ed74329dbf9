// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/machine.hpp"

namespace zandorix {

// The game's five named sound effects (module SOUNDS). Each plays its tones
// and returns without waiting for its last ones.
void fogHorn(Machine& machine);
void oneNote(Machine& machine);
void twoNotesSame(Machine& machine);
void ringLow(Machine& machine);
void ringHigh(Machine& machine);

}  // namespace zandorix
