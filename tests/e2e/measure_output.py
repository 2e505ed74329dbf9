#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures what the terminal backend writes for the pictures it presents:
bytes written against the cells that change between one presented picture
and the next, over whole plays (the bet, the lever, the three spins, the
stops and the results), in 256 colours, in 24-bit colour and in 8 colours.
Prints the figures; asserts nothing.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_output.py [plays]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recorded_play import end_game, play_once, record, replay  # noqa: E402
from terminal_session import go_to_bet_entry  # noqa: E402

DEPTHS = {
    "256 colours": ("xterm-256color", {}),
    "24-bit colour": ("xterm-256color", {"COLORTERM": "truecolor"}),
    "8 colours": ("xterm", {}),
}


def measure(term, extra_env, plays):
    marks = []

    def script(session):
        go_to_bet_entry(session)
        for _ in range(plays):
            marks.append(len(session.output))
            play_once(session)
        end_game(session)

    presents, _ = record(script, extra_env, term)
    # The plays begin with the first write after the bet entry was shown;
    # the bytes read by then tell how many presents came before.
    written, first_play = 0, len(presents)
    for index, present in enumerate(presents):
        if written >= marks[0]:
            first_play = index
            break
        written += len(present)
    total_bytes = total_cells = 0
    for index, changed, _ in replay(presents):
        if index >= first_play:
            total_bytes += len(presents[index])
            total_cells += changed
    return total_bytes, total_cells, len(presents) - first_play


def main():
    plays = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    for name, (term, env) in DEPTHS.items():
        total_bytes, total_cells, writes = measure(term, env, plays)
        print(f"{name}: {plays} plays, {writes} writes, {total_bytes} bytes for {total_cells} changed cells: "
              f"{total_bytes / max(total_cells, 1):.2f} bytes a changed cell")


if __name__ == "__main__":
    main()
