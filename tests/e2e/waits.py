# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Waiting in the end-to-end tests and the measures: for a condition, with a
deadline that names what was waited for; and for time to pass, a terminal's
output read meanwhile so that the program never blocks on a full terminal."""

import time


class Timeout(AssertionError):
    pass


def wait_until(condition, timeout, what, every=0.02):
    """Polls `condition()` until it gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(every)


def settle(session, seconds):
    """Lets `seconds` pass. A terminal's session (one that pumps its output)
    reads the screen meanwhile; a single pump ends with the first output,
    so it pumps to the deadline."""
    deadline = time.monotonic() + seconds
    while (remaining := deadline - time.monotonic()) > 0:
        if hasattr(session, "pump"):
            session.pump(remaining)
        else:
            time.sleep(remaining)
