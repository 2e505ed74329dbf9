// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zandorix {

// How the sixteen VGA text colours reach a terminal. Terminal themes remap
// the ANSI colours (and 256-colour indexes 0 to 15 with them), so the
// deeper modes avoid them and the screen looks the same whatever the theme.
enum class ColourDepth : std::uint8_t {
  directRgb,  // exact 24-bit VGA values
  cube256,    // nearest entries of the 6x6x6 cube and the grey ramp
  ansi16,     // the ANSI colours, bright ones included
  ansi8,      // the eight ANSI colours, bold for the bright foregrounds
};

// `colorterm` is $COLORTERM; `directColourTerminfo` tells whether a terminfo
// entry with direct colour could be had for the terminal; `terminalColours`
// is what the terminal's own entry offers.
ColourDepth chooseColourDepth(std::string_view colorterm, bool directColourTerminfo, int terminalColours);
bool colortermSaysTruecolor(std::string_view colorterm);

// 0xRRGGBB of VGA text colour 0 to 15 (brown is AA5500).
std::uint32_t vgaRgb(int vgaColour);
// The 256-colour index (16 to 255, never a themed one) nearest to `rgb`.
int nearestCubeOrGrey(std::uint32_t rgb);

// A colour as the terminal is told it: a direct RGB value or a colour index,
// and whether the cell needs bold to show it bright.
struct TerminalColour {
  int value = 0;
  bool bold = false;
  friend constexpr bool operator==(TerminalColour, TerminalColour) = default;
};

TerminalColour terminalColour(int vgaColour, ColourDepth depth);

// A direct-colour setaf or setab capability with its RGB parameters joined by
// semicolons (ESC [ 38 ; 2 ; r ; g ; b m) instead of the colons of ITU T.416
// (38:2::r:g:b or 38:2:r:g:b). Every terminal that sets COLORTERM=truecolor
// reads the semicolon form; many (older tmux, emulator libraries) misread the
// colon form as text. The result is never longer than `capability`.
std::string withSemicolonRgb(std::string_view capability);

// The setaf (or, with `background`, setab) capability that sends every colour
// value as 24-bit RGB in the semicolon form, none as a themed ANSI colour, so
// that black can go out as 000000 itself.
std::string semicolonRgbCapability(bool background);

}  // namespace zandorix
