#!/usr/bin/env python3
"""The large-list test's outside part: writes the word list, has the native
converter write the dictionary the Windows programs must match, then runs the
test program (LargeListTest_win.cpp) under Wine on an Xvfb display, and
removes the files at the end.

usage: large-list.py NATIVE-LORVANE-CLI RUN-UNDER-XVFB TEST-PROGRAM [GTEST-ARGS...]

CTest runs it as the test program's emulator, one case at a time
(--gtest_filter=...); a listing of the cases (--gtest_list_tests) needs no
list and runs the program at once.

The list: LORVANE_LARGE_WORDS words (12,000,000 unless set; about 96 MB), each
two to four of the 3,755 common characters of GB2312's first level, three on
average, in GBK, CR LF between them. A vocabulary of 50,000 such words made
from a fixed seed is repeated, so every run converts the same bytes.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

native_cli, run_under_xvfb, test_program = sys.argv[1:4]
gtest_args = sys.argv[4:]
if "--gtest_list_tests" in gtest_args:
    sys.exit(subprocess.run([run_under_xvfb, test_program] + gtest_args).returncode)
count = int(os.environ.get("LORVANE_LARGE_WORDS", "12000000"))
if not os.access(native_cli, os.X_OK):
    sys.exit(f"large-list: no native converter at {native_cli}: build the native tree first (scripts/build.sh "
             "does, into build/native), or configure the Windows tree with -DLORVANE_NATIVE_CLI=its path")


def common_characters():
    """GB2312's first level, rows B0 to D7: the common characters, in GBK."""
    chars = []
    for lead in range(0xB0, 0xD8):
        for trail in range(0xA1, 0xFF):
            code = bytes([lead, trail])
            if lead == 0xD7 and trail > 0xF9:
                break  # the level ends at D7F9
            code.decode("gbk")  # a character, or this raises
            chars.append(code)
    return chars


def write_list(path):
    chars = common_characters()
    pick = random.Random(20240613)
    vocabulary = [b"".join(pick.choice(chars) for _ in range(pick.choice((2, 3, 3, 4)))) for _ in range(50_000)]
    one_pass = b"\r\n".join(vocabulary)
    passes, rest = divmod(count, len(vocabulary))
    with open(path, "wb") as out:
        chunks = [one_pass] * passes + ([b"\r\n".join(vocabulary[:rest])] if rest else [])
        for i, chunk in enumerate(chunks):
            if i:
                out.write(b"\r\n")
            out.write(chunk)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# In the test's own build folder: not /tmp, which may be a small tmpfs.
work = tempfile.mkdtemp(prefix="large-list.", dir=os.getcwd())
try:
    # The list, the native dictionary and one Windows program's at a time.
    need = count * 8 + 2 * count * 25
    free = shutil.disk_usage(work).free
    if free < need:
        sys.exit(f"large-list: {free >> 20} MiB free in {work}, {need >> 20} MiB needed")
    words = os.path.join(work, "words.txt")
    expected = os.path.join(work, "native.dic")
    write_list(words)
    print(f"large-list: {count} words, {os.path.getsize(words)} bytes", flush=True)

    start = time.perf_counter()
    with open(os.path.join(work, "native.log"), "w+b") as log:
        native = subprocess.Popen([native_cli, words, expected], stdout=log, stderr=log)
        _, status, usage = os.wait4(native.pid, 0)
        log.seek(0)
        messages = log.read().decode("utf-8", "replace").strip()
    seconds = time.perf_counter() - start
    print(f"large-list: native lorvane-cli: {seconds:.1f} s, peak resident memory {usage.ru_maxrss >> 10} MiB",
          flush=True)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"large-list: the native converter failed, so there is nothing to compare with:\n{messages}")

    env = dict(os.environ, LORVANE_LARGE_LIST=windows_path(words), LORVANE_LARGE_EXPECTED=windows_path(expected))
    sys.exit(subprocess.run([run_under_xvfb, test_program] + gtest_args, env=env).returncode)
finally:
    shutil.rmtree(work, ignore_errors=True)
