#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Checks the names of every test CTest knows in a build tree: each short,
unique and made only of letters, digits and . / _ : - so that it reads the same
in every build (no printed bytes, pointers, blanks or control codes)."""

import json
import re
import subprocess
import sys

LONGEST_NAME = 90
ALLOWED = re.compile(r"[A-Za-z0-9_./:-]+")


def main() -> int:
    ctest, build_dir = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    names = [test["name"] for test in json.loads(listing)["tests"]]
    faults = []
    seen = set()
    for name in names:
        if len(name) > LONGEST_NAME:
            faults.append(f"longer than {LONGEST_NAME} characters ({len(name)}): {name}")
        if not ALLOWED.fullmatch(name):
            faults.append(f"characters other than letters, digits and ._/:-: {name!r}")
        if name in seen:
            faults.append(f"twice: {name}")
        seen.add(name)
    for fault in faults:
        print(fault)
    print(f"{len(names)} test names checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
