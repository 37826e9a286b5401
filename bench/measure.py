"""Runs for the benchmarks: each program's time and its peak memory.

A whole process is timed from its start to its end and its peak resident
memory is what `/usr/bin/time -f %M` reports (the largest resident set of
the process and of the children it waited for). For a Windows program
started with scripts/wine-run.sh that is the Windows program itself: the
wine loader replaces itself with the program in the same process, and Wine's
services and wineserver are not its waited-for children. The window's run is
timed inside window_bench.exe, from GO to "[4/4]" less the separator
dialog's wait; its peak is Lorvane.exe's peak working set, which Wine reads
from the Linux process's VmHWM.
"""
import os
import re
import resource
import statistics
import subprocess
import time

TIME = "/usr/bin/time"


class Result:
    def __init__(self, name):
        self.name = name
        self.seconds = []
        self.peak_kib = 0
        self.failure = None  # the failed run's last message

    @property
    def median(self):
        return statistics.median(self.seconds) if self.seconds else None

    @property
    def peak_mib(self):
        return self.peak_kib / 1024


def text_of(data):
    """A program's messages: UTF-8 natively, the ANSI code page (GBK) under Wine."""
    for codec in ("utf-8", "gbk"):
        try:
            return data.decode(codec)
        except UnicodeDecodeError:
            pass
    return data.decode("utf-8", "replace")


def last_line(data):
    lines = [line for line in text_of(data).splitlines() if line.strip()]
    return lines[-1].strip() if lines else "(no message)"


def windows_path(path):
    """The path as a Windows program under Wine names it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def whole_process(result, cmd, stdout_path, log_path, address_space=None):
    """One run of cmd, its standard output to stdout_path; False when it failed.
    address_space, in bytes, caps the process's virtual memory."""
    peak_path = log_path + ".peak"

    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))

    with open(stdout_path, "wb") as out, open(log_path, "wb") as log:
        start = time.perf_counter()
        code = subprocess.run([TIME, "-f", "%M", "-o", peak_path, *cmd], stdout=out, stderr=log,
                              preexec_fn=limit if address_space else None).returncode
        seconds = time.perf_counter() - start
    with open(peak_path) as f:
        # On failure time writes "Command exited with non-zero status N" first.
        result.peak_kib = max(result.peak_kib, int(f.read().split()[-1]))
    os.remove(peak_path)
    if code != 0:
        with open(log_path, "rb") as f:
            result.failure = f"exit {code}: {last_line(f.read())}"
        return False
    result.seconds.append(seconds)
    return True


WINDOW_TIME = re.compile(r'GO to "\[4/4\]" without the dialog\'s wait ([0-9.]+) s')
WINDOW_PEAK = re.compile(r"peak working set ([0-9]+) KiB")


def window(result, wine_run, window_bench, words, dictionary, log_path):
    """One run through Lorvane.exe's window; False when it failed."""
    with open(log_path, "wb") as log:
        code = subprocess.run(
            [wine_run, window_bench, windows_path(words), windows_path(dictionary)], stdout=log, stderr=log
        ).returncode
    with open(log_path, "rb") as f:
        out = text_of(f.read())
    peak = WINDOW_PEAK.search(out)
    if peak:
        result.peak_kib = max(result.peak_kib, int(peak.group(1)))
    seconds = WINDOW_TIME.search(out)
    if code != 0 or not seconds:
        result.failure = f"exit {code}: {last_line(out.encode())}"
        return False
    result.seconds.append(float(seconds.group(1)))
    return True


def repeat(runs, once):
    """Up to `runs` runs; the first failure ends them (the rest would fail alike)."""
    for _ in range(runs):
        if not once():
            return


def same_bytes(a, b):
    return subprocess.run(["cmp", "-s", a, b]).returncode == 0
