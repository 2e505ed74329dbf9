// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/machine.hpp"

namespace zandorix {

// The screen modules. They only draw (and the end screens sound and wait);
// they share nothing with the main module but the screen they leave behind.
void showTitle(Machine& machine);            // TITLE, title.cpp
void showSharewareNotice(Machine& machine);  // SHARWARE, shareware_notice.cpp
void showInstructions(Machine& machine);     // INSTR, instructions.cpp
void showLimitSelection(Machine& machine);   // SET, limit_selection.cpp
void showBreakTheBank(Machine& machine);     // BANK, break_the_bank.cpp
void drawBoxedScreen(Machine& machine);      // the framed background of BANK, WON and SET, boxed_screen.cpp
void showBust(Machine& machine);             // WON, bust.cpp
void showFarewell(Machine& machine);         // END, farewell_screen.cpp

}  // namespace zandorix
