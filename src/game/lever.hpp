// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/machine.hpp"

namespace zandorix {

// The lever pull (module HANDL): the knob slides down the rod and back up,
// with a short high tone on every step.
void pullLever(Machine& machine);

// The lever at rest, as the cabinet is drawn: a black knob on a dark grey
// shaft, whose base joins the cabinet's right side.
void drawLeverAtRest(Console& console);

}  // namespace zandorix
