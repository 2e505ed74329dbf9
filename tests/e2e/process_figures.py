# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""What a running process costs, as the measures read it: its processor time
(all its threads, those that have ended included) and its system calls,
counted by strace."""

import ctypes
import os
import signal
import subprocess
import tempfile
import time

_LIBC = ctypes.CDLL(None, use_errno=True)
_LIBC.clock_getcpuclockid.argtypes = (ctypes.c_int, ctypes.POINTER(ctypes.c_int))


def cpu_seconds(*pids):
    """The user and system time of these processes so far, each with all its
    threads, to the nanosecond: the kernel's processor-time clock of each
    process (not /proc's ticks of 10 ms, too coarse for a quiet program, nor
    its live threads alone, which would drop a sound thread that has ended).
    A process that has ended counts for nothing; take the processes once for
    the time spent between two readings."""
    total = 0.0
    for pid in pids:
        clock = ctypes.c_int()
        if _LIBC.clock_getcpuclockid(pid, ctypes.byref(clock)) != 0:
            continue
        try:
            total += time.clock_gettime(clock.value)
        except OSError:
            pass  # it ended between the two calls
    return total


def strace(pid, seconds, options, pass_time=time.sleep):
    """strace's output for the process and all its threads over `seconds`
    (with `options`: -c for its summary); `pass_time(seconds)` lets the time
    pass (for a terminal's session, one that reads its output meanwhile)."""
    with tempfile.TemporaryDirectory(prefix="zandorix-strace-") as folder:
        path = os.path.join(folder, "trace")
        tracer = subprocess.Popen(["strace", "-f", *options, "-o", path, "-p", str(pid)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            pass_time(0.3)  # attached to every thread
            pass_time(seconds)
        finally:
            tracer.send_signal(signal.SIGINT)
            tracer.wait(timeout=20)
        with open(path) as traced:
            return traced.read()


def total_calls(summary):
    """The calls on the total line of strace -c's summary (per cent, seconds,
    usecs a call, calls, [errors,] "total")."""
    for line in summary.splitlines():
        fields = line.split()
        if fields and fields[-1] == "total":
            return int(fields[3])
    return 0


def system_calls_a_second(pid, seconds, pass_time=time.sleep):
    """System calls a second of all the process's threads over `seconds`."""
    return total_calls(strace(pid, seconds, ["-c"], pass_time)) / seconds
