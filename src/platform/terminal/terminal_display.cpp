// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_display.hpp"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/terminal_restore.hpp"

namespace zandorix {
namespace {

constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kDirectColours = 0x1000000;
// DECSCUSR shapes; 0 gives the terminal its own shape back.
constexpr int kOwnCursorShape = 0;
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

// A string capability of the terminal by name, empty when it has none.
std::string_view capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return value;
}

bool hasDirectColour(const std::string& terminalName) {
  int error = 0;
  if (setupterm(terminalName.c_str(), STDOUT_FILENO, &error) != OK) {
    return false;
  }
  const bool direct = tigetflag("RGB") > 0 || tigetnum("colors") >= kDirectColours;
  del_curterm(cur_term);
  return direct;
}

// With COLORTERM asking for 24-bit colour, the terminal's own entry may lack
// it; the entry of its family with direct colour (xterm-direct for
// xterm-256color) then serves, with the same keys and controls.
std::string terminalForColours(const std::string& terminalName, bool& direct) {
  direct = false;
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm == nullptr || !colortermSaysTruecolor(colorterm)) {
    return terminalName;
  }
  if (hasDirectColour(terminalName)) {
    direct = true;
    return terminalName;
  }
  const std::string family = terminalName.substr(0, terminalName.find('-')) + "-direct";
  if (hasDirectColour(family)) {
    direct = true;
    return family;
  }
  return terminalName;
}

std::string cursorShapeBytes(int shape) {
  const std::string_view setShape = capability("Ss");
  if (setShape.empty()) {
    return {};
  }
  return tiparm(std::string(setShape).c_str(), shape);
}

// The borrowed direct-colour entry speaks for a terminal that only promised
// COLORTERM=truecolor, which means the semicolon form of the RGB controls;
// the entry's colon form would show as stray text on many such terminals.
// Where it fits in the entry's place, the whole control becomes plain RGB
// (black included, which the entry would send as a themed colour); else its
// separators are rewritten, which never lengthens it. True when every
// colour now goes out as RGB.
bool useSemicolonRgb() {
  bool allRgb = true;
  for (const bool background : {false, true}) {
    char* value = tigetstr(background ? "setab" : "setaf");
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
      allRgb = false;
      continue;
    }
    std::string rewritten = semicolonRgbCapability(background);
    if (rewritten.size() > std::string_view(value).size()) {
      rewritten = withSemicolonRgb(value);
      allRgb = false;
    }
    std::copy(rewritten.begin(), rewritten.end(), value);
    value[rewritten.size()] = '\0';
  }
  return allRgb;
}

struct NamedKey {
  const char* capability;
  Keystroke key;
};

}  // namespace

TerminalDisplay::TerminalDisplay() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalError("TERM is not set: the terminal's type is unknown");
  }
  // ncurses sets the modes of the output terminal: that is the one to give back.
  terminal_restore::saveTerminalState(STDOUT_FILENO);
  // Ours before ncurses starts, so that it leaves them to us.
  terminal_restore::installSignalHandlers();

  // The size is the terminal's own, even where LINES and COLUMNS are
  // exported: ncurses starts at its entry's size and resize() takes the
  // terminal's, within what ncurses can hold.
  use_env(FALSE);
  bool direct = false;
  const std::string terminalName = terminalForColours(term, direct);
  if (newterm(terminalName.c_str(), stdout, stdin) == nullptr) {
    throw TerminalError("the terminal type \"" + std::string(term) + "\" is not known to terminfo");
  }
  if (terminalName != term) {
    exactBlack_ = useSemicolonRgb();
  }
  if (std::getenv("ESCDELAY") == nullptr) {
    set_escdelay(kDefaultEscapeDelayMs);
  }
  escapeDelayMs_ = get_escdelay();
  // The game never changes the terminal's palette, so there is nothing to
  // reset: ncurses would send orig_colors (OSC 104) when it takes the
  // terminal again after a stop, undoing a palette the user set.
  if (char* resetPalette = tigetstr("oc"); resetPalette != nullptr && resetPalette != reinterpret_cast<char*>(-1)) {
    resetPalette[0] = '\0';
  }
  // Raw: Ctrl+C, Ctrl+Z, Ctrl+\, Ctrl+S and Ctrl+Q are keys of the game.
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  curs_set(0);

  // CAN first: it breaks off any control sequence that a signal cut short.
  std::string restoreBytes("\x18");
  restoreBytes += capability("sgr0");
  restoreBytes += capability("op");
  restoreBytes += cursorShapeBytes(kOwnCursorShape);
  restoreBytes += capability("cnorm");
  restoreBytes += capability("rmcup");
  terminal_restore::setRestoreBytes(restoreBytes);

  setUpColours(direct);
  resize();
}

TerminalDisplay::~TerminalDisplay() {
  restore();
}

void TerminalDisplay::restore() {
  if (ended_) {
    return;
  }
  ended_ = true;
  terminal_restore::restoreTerminal();
}

void TerminalDisplay::setUpColours(bool directColour) {
  colours_ = has_colors() == TRUE && start_color() == OK;
  if (!colours_) {
    return;
  }
  const char* colorterm = std::getenv("COLORTERM");
  depth_ = chooseColourDepth(colorterm == nullptr ? "" : colorterm, directColour, COLORS);
  const int foregrounds = depth_ == ColourDepth::ansi8 ? 8 : 16;
  const int pairsNeeded = foregrounds * 8;
  // Pair 0 is the terminal's default pair; used for black on black only
  // when the terminal has no room for one more pair.
  firstPair_ = COLOR_PAIRS > pairsNeeded ? 1 : 0;
  if (firstPair_ == 0) {
    const int black = colourValue(0);
    assume_default_colors(black, black);
  }
  for (int foreground = 0; foreground < foregrounds; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      const int pair = pairFor(foreground, background);
      if (pair != 0) {
        init_extended_pair(pair, colourValue(foreground), colourValue(background));
      }
    }
  }
}

int TerminalDisplay::colourValue(int vgaColour) const {
  if (exactBlack_ && depth_ == ColourDepth::directRgb && vgaColour == 0) {
    return 0x000000;
  }
  return terminalColour(vgaColour, depth_).value;
}

int TerminalDisplay::pairFor(int foreground, int background) const {
  if (!colours_) {
    return 0;
  }
  const int foregroundKey = depth_ == ColourDepth::ansi8 ? foreground % 8 : foreground;
  return firstPair_ + foregroundKey * 8 + background;
}

void TerminalDisplay::resize() {
  TerminalSize size{LINES, COLS};
  if (struct winsize window{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    size = drawingSize(window.ws_row, window.ws_col).value_or(size);
  }
  resizeterm(size.rowCount, size.columnCount);
  placement_ = placeScreen(LINES, COLS);
  redrawAll_ = true;
}

void TerminalDisplay::resume() {
  // ncurses' own way back after a shell escape: endwin, then the next update
  // sets its modes, screen and attributes again and redraws everything.
  endwin();
  clearok(curscr, TRUE);
  cursorShape_ = -1;
  resize();
}

void TerminalDisplay::present(const Screen& screen, bool blinkShown) {
  if (redrawAll_) {
    // The margins around a screen smaller than the terminal are black.
    wbkgdset(stdscr, static_cast<chtype>(' '));
    cchar_t blank{};
    const wchar_t space[] = {L' ', L'\0'};
    const int blackPair = pairFor(0, 0);
    setcchar(&blank, space, A_NORMAL, 0, &blackPair);
    wbkgrndset(stdscr, &blank);
    werase(stdscr);
    redrawAll_ = false;
  }
  if (!placement_.fits) {
    drawNotice();
  } else {
    for (int row = 1; row <= placement_.rowsShown; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        const Cell& cell = screen.at(row, column);
        const bool hidden = cell.blink && !blinkShown;
        const std::uint8_t code = hidden ? std::uint8_t{' '} : cell.code;
        const wchar_t glyph[] = {static_cast<wchar_t>(cp437ToUnicode(code)), L'\0'};
        attr_t attributes = A_NORMAL;
        if (colours_ && depth_ == ColourDepth::ansi8 && cell.foreground >= 8) {
          attributes |= A_BOLD;
        }
        if (!colours_ && cell.background != 0) {
          attributes |= A_REVERSE;  // without colours, light panels in reverse
        }
        const int pair = pairFor(cell.foreground, cell.background);
        cchar_t character{};
        setcchar(&character, glyph, attributes, 0, &pair);
        mvwadd_wch(stdscr, placement_.top + row - 1, placement_.left + column - 1, &character);
      }
    }
  }
  showCursor(screen);
  wnoutrefresh(stdscr);
  doupdate();
  sendCursorShape(screen.cursorMark());
}

void TerminalDisplay::sendCursorShape(CursorMark mark) {
  if (mark == CursorMark::hidden) {
    return;  // the shape of a hidden cursor does not matter
  }
  const int shape = mark == CursorMark::underline ? kBlinkingUnderline : kBlinkingBlock;
  if (shape == cursorShape_) {
    return;
  }
  cursorShape_ = shape;
  // Straight to the terminal, after all that ncurses has sent.
  const std::string bytes = cursorShapeBytes(shape);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (written <= 0) {
      return;
    }
    sent += static_cast<std::size_t>(written);
  }
}

void TerminalDisplay::showCursor(const Screen& screen) {
  const CursorMark mark = screen.cursorMark();
  if (mark == CursorMark::hidden || !placement_.fits || screen.cursorRow() > placement_.rowsShown) {
    curs_set(0);
    return;
  }
  wmove(stdscr, placement_.top + screen.cursorRow() - 1, placement_.left + screen.cursorColumn() - 1);
  curs_set(1);
}

void TerminalDisplay::drawNotice() {
  const std::array<std::string, 3> notice = {
      "ZANDORIX needs a terminal of 80 x 25",
      "(80 x 24 will do); this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Please make it larger.",
  };
  werase(stdscr);
  int pair = pairFor(15, 0);
  wattr_set(stdscr, A_NORMAL, 0, &pair);
  const int top = std::max(0, (LINES - static_cast<int>(notice.size())) / 2);
  for (std::size_t index = 0; index < notice.size(); ++index) {
    const int width = static_cast<int>(notice[index].size());
    mvwaddnstr(stdscr, top + static_cast<int>(index), std::max(0, (COLS - width) / 2), notice[index].c_str(), COLS);
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

void TerminalDisplay::ringBell() {
  beep();
}

void TerminalDisplay::addTerminfoKeys(KeyDecoder& decoder) const {
  using namespace scan;
  const auto ext = Keystroke::extended;
  const std::array<NamedKey, 26> keys = {{
      {"kcuu1", ext(kUp)},      {"kcud1", ext(kDown)},     {"kcuf1", ext(kRight)},    {"kcub1", ext(kLeft)},
      {"khome", ext(kHome)},    {"kend", ext(kEnd)},       {"kich1", ext(kInsert)},   {"kdch1", ext(kDelete)},
      {"kpp", ext(kPageUp)},    {"knp", ext(kPageDown)},   {"kLFT5", ext(kCtrlLeft)}, {"kRIT5", ext(kCtrlRight)},
      {"kEND5", ext(kCtrlEnd)}, {"kHOM5", ext(kCtrlHome)}, {"kf1", ext(kF1)},         {"kf2", ext(kF1 + 1)},
      {"kf3", ext(kF1 + 2)},    {"kf4", ext(kF1 + 3)},     {"kf5", ext(kF1 + 4)},     {"kf6", ext(kF1 + 5)},
      {"kf7", ext(kF1 + 6)},    {"kf8", ext(kF1 + 7)},     {"kf9", ext(kF1 + 8)},     {"kf10", ext(kF10)},
      {"kf11", ext(kF11)},      {"kf12", ext(kF12)},
  }};
  for (const NamedKey& named : keys) {
    decoder.addSequence(capability(named.capability), named.key);
  }
}

}  // namespace zandorix
