// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminfo_probe.hpp"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/colour_choice.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace zandorix {
namespace {

constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kDirectColours = 0x1000000;
// DECSCUSR shapes; 0 gives the terminal its own shape back.
constexpr int kOwnCursorShape = 0;
constexpr int kBlinkingBlock = 1;
constexpr int kSteadyBlock = 2;
constexpr int kBlinkingUnderline = 3;
constexpr int kSteadyUnderline = 4;

// Whether tigetstr's answer is a string: it gives null for a capability the
// entry cancels or lacks, and -1 for a name that is no string capability.
bool isString(const char* value) {
  return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
}

// A string capability of the terminal by name, empty when it has none.
std::string_view capability(const char* name) {
  const char* value = tigetstr(name);
  return isString(value) ? std::string_view(value) : std::string_view();
}

std::string* collected = nullptr;

int collect(int character) {
  collected->push_back(static_cast<char>(character));
  return character;
}

// The bytes that send `controls` (a capability with its parameters filled
// in), through tputs: a terminal's padding ($<5> in vt100's controls) is for
// tputs to send or drop, never text for the screen.
std::string sendable(const std::string& controls) {
  std::string bytes;
  collected = &bytes;
  tputs(controls.c_str(), 1, collect);
  collected = nullptr;
  return bytes;
}

// A capability without parameters, ready to send; empty when there is none.
std::string control(const char* name) {
  return sendable(std::string(capability(name)));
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

// Why the game cannot be played on a terminal of type `terminalName`, or
// nothing when it can: setupterm's own reason, or an entry that cannot
// place the cursor where each cell goes.
std::optional<std::string> unplayableTerminal(const std::string& terminalName) {
  const std::string named = "the terminal type \"" + terminalName + "\"";
  int error = 0;
  if (setupterm(terminalName.c_str(), STDOUT_FILENO, &error) != OK) {
    switch (error) {
      case -1:
        return "no terminfo database is found to describe " + named;
      case 1:
        return named + " is a hardcopy terminal: it cannot place its cursor";
      default:
        return named + " is not known to terminfo (or names no particular terminal)";
    }
  }
  const bool placesCursor = !capability("cup").empty();
  del_curterm(cur_term);
  if (!placesCursor) {
    return named + " cannot place its cursor";
  }
  return std::nullopt;
}

// ncurses allocates its screens at the size it starts with, though nothing
// here draws through them, and refuses an entry that gives no size (those
// of the Linux console and PuTTY give none, the terminal tells it): it is
// given a small fixed size, whatever the terminal's (which may be 40,000
// rows). LINES and COLUMNS are the only way newterm takes a size from its
// caller; they say it for the moment of the call alone. The process has
// one thread then, so nothing else reads the environment meanwhile.
class CursesStartSize {
 public:
  CursesStartSize() : lines_(saved("LINES")), columns_(saved("COLUMNS")) {
    use_env(TRUE);
    use_tioctl(FALSE);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
  }
  CursesStartSize(const CursesStartSize&) = delete;
  CursesStartSize& operator=(const CursesStartSize&) = delete;
  ~CursesStartSize() {
    putBack("LINES", lines_);
    putBack("COLUMNS", columns_);
  }

 private:
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }
  static void putBack(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::optional<std::string> lines_;
  std::optional<std::string> columns_;
};

// The size to draw in where the terminal tells none: its entry's, else
// the classic 24 x 80.
int entrySide(const char* name, int fallback) {
  const int side = tigetnum(name);
  return side > 0 ? side : fallback;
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
  std::string family = terminalName.substr(0, terminalName.find('-')) + "-direct";
  if (hasDirectColour(family)) {
    direct = true;
    return family;
  }
  return terminalName;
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
    if (!isString(value)) {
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

// The value setaf and setab take for VGA colour 0 to 15; black goes out as
// 000000 where `exactBlack`, which the controls send as no themed colour.
int colourValue(int vgaColour, ColourDepth depth, bool exactBlack) {
  if (exactBlack && depth == ColourDepth::directRgb && vgaColour == 0) {
    return 0x000000;
  }
  return terminalColour(vgaColour, depth).value;
}

// The colours at the terminal's depth, as `colorterm` ($COLORTERM) asks for
// it, and the controls that draw with them.
void readControls(TerminalAbilities& abilities, std::string_view colorterm, bool directColour, bool exactBlack) {
  TerminalControls& controls = abilities.controls;
  const std::string setForeground(capability("setaf"));
  const std::string setBackground(capability("setab"));
  const int terminalColours = tigetnum("colors");
  abilities.style.colours = !setForeground.empty() && !setBackground.empty() && terminalColours >= 8;
  if (abilities.style.colours) {
    abilities.style.depth = chooseColourDepth(colorterm, directColour, terminalColours);
    for (int colour = 0; colour < 16; ++colour) {
      const auto index = static_cast<std::size_t>(colour);
      const int value = colourValue(colour, abilities.style.depth, exactBlack);
      controls.foreground[index] = sendable(tiparm(setForeground.c_str(), value));
      if (colour < 8) {
        controls.background[index] = sendable(tiparm(setBackground.c_str(), value));
      }
    }
  }
  controls.bold = control("bold");
  controls.reverse = control("rev");
  controls.attributesOff = control("sgr0");
  controls.showCursor = control("cnorm");
  controls.hideCursor = control("civis");
  controls.bottomRightScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  controls.autoMarginsOff = control("rmam");
  controls.autoMarginsOn = control("smam");
  controls.moveTo = [cup = std::string(capability("cup"))](int row, int column) -> std::string {
    return sendable(tiparm(cup.c_str(), row, column));
  };
  if (const std::string right(capability("cuf")); !right.empty()) {
    controls.moveRight = [right](int count) -> std::string { return sendable(tiparm(right.c_str(), count)); };
  }
}

// The bytes that give the cursor DECSCUSR shape `shape`; empty where the
// terminal cannot shape it.
std::string cursorShapeBytes(int shape) {
  const std::string_view setShape = capability("Ss");
  if (setShape.empty()) {
    return {};
  }
  return sendable(tiparm(std::string(setShape).c_str(), shape));
}

// What the terminal whose entry ncurses holds can do, but for the Esc key's
// delay, which is ncurses' own setting.
TerminalAbilities readAbilities(std::string_view colorterm, bool directColour, bool exactBlack) {
  TerminalAbilities abilities;
  // CAN first: it breaks off any control sequence that a signal cut short.
  abilities.restoreBytes = "\x18";
  abilities.restoreBytes += control("sgr0");
  abilities.restoreBytes += control("op");
  abilities.restoreBytes += cursorShapeBytes(kOwnCursorShape);
  abilities.restoreBytes += control("cnorm");
  abilities.restoreBytes += control("rmcup");
  abilities.enterBytes = control("smcup");
  abilities.bellBytes = control("bel");
  abilities.style.blockCursorBytes = cursorShapeBytes(kBlinkingBlock);
  abilities.style.underlineCursorBytes = cursorShapeBytes(kBlinkingUnderline);
  abilities.style.steadyBlockCursorBytes = cursorShapeBytes(kSteadyBlock);
  abilities.style.steadyUnderlineCursorBytes = cursorShapeBytes(kSteadyUnderline);
  readControls(abilities, colorterm, directColour, exactBlack);
  abilities.entryRows = entrySide("lines", 24);
  abilities.entryColumns = entrySide("cols", 80);
  return abilities;
}

struct NamedKey {
  const char* capability = nullptr;
  Keystroke key;
};

}  // namespace

TerminalAbilities probeTerminal(const std::string& terminalType) {
  if (const auto problem = unplayableTerminal(terminalType)) {
    throw TerminalError(*problem);
  }
  bool direct = false;
  const std::string terminalName = terminalForColours(terminalType, direct);
  // ncurses keeps the controls with which it would take the screen in its
  // own buffer; nothing here calls on ncurses to send anything, so they never
  // go out.
  {
    const CursesStartSize startSize;
    if (newterm(terminalName.c_str(), stdout, stdin) == nullptr) {
      // Its entry was read above: what fails here is ncurses itself.
      throw TerminalError("ncurses could not start on the terminal of type \"" + terminalName + "\"");
    }
  }
  const bool exactBlack = terminalName != terminalType && useSemicolonRgb();
  const char* colorterm = std::getenv("COLORTERM");
  TerminalAbilities abilities = readAbilities(colorterm == nullptr ? "" : colorterm, direct, exactBlack);
  if (std::getenv("ESCDELAY") == nullptr) {
    set_escdelay(kDefaultEscapeDelayMs);
  }
  abilities.escapeDelayMs = get_escdelay();
  return abilities;
}

TerminalAbilities namedTerminalAbilities(const std::string& terminalName) {
  // The entry is read on a file that is no terminal, and ncurses' own
  // terminal (the game's, where it has one) is made current again after.
  const int nowhere = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  TERMINAL* const current = cur_term;
  int error = 0;
  if (setupterm(terminalName.c_str(), nowhere, &error) != OK) {
    if (nowhere >= 0) {
      ::close(nowhere);
    }
    set_curterm(current);
    throw TerminalError("the terminal type \"" + terminalName + "\" is not known to terminfo");
  }
  TerminalAbilities abilities = readAbilities("", false, false);
  del_curterm(cur_term);
  set_curterm(current);
  if (nowhere >= 0) {
    ::close(nowhere);
  }
  return abilities;
}

void addTerminfoKeys(KeyDecoder& decoder) {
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
