// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/machine.hpp"

namespace zandorix {

// The lever pull (module HANDL): the knob slides down the rod and back up,
// with a short high tone on every step.
void pullLever(Machine& machine);

}  // namespace zandorix
