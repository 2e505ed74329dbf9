// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/screen.hpp"
#include "framed_page_expect.hpp"

namespace zandorix::testing {

// A field in its double frame with a panel in another on it, and the panel's
// shadow: the background every full-screen page starts from.
void expectFramedBackground(const Screen& screen, const FramedBox& field, const FramedBox& panel);

// The background of the shareware notice, the instructions and the farewell:
// the light grey field in its dark grey frame, the wide red panel in its
// white one and the panel's shadow.
void expectWideRedPanelPage(const Screen& screen);

// The boxed screen of the limit selection, the bust and the break-the-bank
// screens: the black border, the red field in its dark grey frame, the black
// box in its white one and the box's shadow.
void expectBoxedScreen(const Screen& screen);

}  // namespace zandorix::testing
