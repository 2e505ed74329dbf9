# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The cells of the game's screens as a picture of the window or of the page
shows them: (row, column, text, foreground, background) from the screens'
tables, told apart glyph by glyph in the console's font."""

from window_session import Font, cell_of, cell_pixels, shows_text

FONT = Font()

# (row, column, text, foreground, background) from the title screen's table.
TITLE_CELLS = [
    (1, 1, " ", 0, 0),
    (2, 2, "╔══", 8, 7),
    (2, 79, "╗", 8, 7),
    (3, 2, "║ ", 8, 7),
    (23, 2, "╚", 8, 7),
    (5, 10, "╔═", 15, 4),
    (12, 71, "║", 15, 4),
    (6, 72, "░", 8, 0),
    (20, 11, "░░", 8, 0),
    (18, 31, "V E R S I O N    1 . O", 0, 4),
    (21, 26, "(CAPS LOCK MUST BE TURNED ON NOW)", 0, 7),
    (22, 17, "S ", 0, 7),
    (22, 19, "=", 4, 7),
    (22, 45, "=", 4, 7),
    (25, 80, " ", 0, 0),
]
LIMIT_CELLS = [
    (2, 2, "╔", 8, 4),
    (4, 10, "╔", 15, 0),
    (6, 28, "S E T    T H E    L I M I T", 15, 0),
    (13, 19, "A", 15, 0),
    (13, 21, "  =  $15,000", 7, 0),
]
WRONG_LIMIT = (22, 20, "YOUR SELECTION MUST EITHER BE:  A, B, OR C", 15, 4)
CABINET_CELLS = [
    (2, 11, "╔═", 15, 0),
    (3, 16, "                 Z A N D O R I X", 0, 7),
    (4, 16, "╔═", 15, 0),
    (14, 14, "   ", 11, 0),
    (14, 17, "MATCH", 10, 0),
    (14, 23, "+", 12, 0),
    (14, 45, "$1000", 12, 0),
    (15, 25, "-ANY-", 14, 0),
    (18, 11, "╠", 15, 0),
    (23, 11, "╚", 15, 0),
    (7, 72, "██████", 0, 7),
    (8, 74, "██", 8, 7),
    (18, 73, " ", 0, 7),
]
WELCOME = (20, 25, "     WHEN YOU START A GAME     ", 0, 7)
QUESTION = (22, 25, "     Y = YES        N = NO     ", 4, 7)
BET_PANEL = (20, 25, "  IT IS TIME TO MAKE YOUR BET  ", 0, 7)
ENTRY = (22, 44)
UNDERLINE, LOWER_HALF = (13, 14), range(8, 16)
KEY_PROMPT = [(22, 72, "HIT ANY", 0, 7), (23, 72, "* KEY *", 0, 7)]
# The results of the first play, its blinking key prompt in its shown phase
# (the hidden one looks like the blank cells before it).
RESULTS = [(20, 25, "  YOUR BANKROLL WAS:  $ 5,000", 0, 7)] + KEY_PROMPT
# The shareware notice, and the welcome panel's second message.
SHAREWARE = [(6, 9, "              O B R E L Y N T    S H A R E W A R E              ", 0, 4),
             (22, 34, " (HIT ANY KEY)", 0, 7)]
SECOND_MESSAGE = [(20, 25, "  PLEASE LIMIT YOUR BETS FROM  ", 0, 7), (21, 25, "         $10  TO  $500         ", 4, 7)]
# The results of any play, won or lost.
ANY_RESULTS = [(20, 25, "  YOUR BANKROLL WAS:", 0, 7)] + KEY_PROMPT


def shows(picture, cells):
    return all(shows_text(picture, row, column, text, fg, bg, FONT) for row, column, text, fg, bg in cells)


def shows_cursor(picture, row, column, character, foreground, lines):
    """Whether the cell shows its character in `foreground` on grey with the
    cursor mark over those scan lines."""
    return cell_of(picture, row, column) == cell_pixels(ord(character), foreground, 7, FONT, cursor_lines=lines)


def entry_shows(picture, text, cursor_column, cursor_lines):
    """The bet entry shows `text` from its first column, blanks after it up
    to column 55, and the cursor cell with its mark in either blink phase."""
    row, first = ENTRY
    line = text.ljust(55 - first + 1)
    for index, character in enumerate(line):
        column = first + index
        if column == cursor_column:
            if not (shows(picture, [(row, column, character, 4, 7)]) or
                    shows_cursor(picture, row, column, character, 4, cursor_lines)):
                return False
        elif not shows(picture, [(row, column, character, 4, 7)]):
            return False
    return True
