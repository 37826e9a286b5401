#!/usr/bin/env bash
# Turns the rows listed by the Windows test program (LORVANE_CP936_LISTING)
# into data/cp936-digests.txt. Usage: make-cp936-digests.sh rows.txt
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python3 - "$1" "$here/data/cp936-digests.txt" <<'PY'
import sys
lines = open(sys.argv[1], encoding="ascii").read().split("\n")
out = open(sys.argv[2], "w", encoding="ascii")
out.write("# Code page 936 as Windows converts it (MultiByteToWideChar, WideCharToMultiByte with\n"
          "# WC_NO_BEST_FIT_CHARS), taken under Wine 8 with LC_ALL=zh_CN.UTF-8: one FNV-1a digest per row\n"
          "# of ListCodePage() (CodePageListing.cpp). Generated, do not edit: run the Windows test program\n"
          "# with LORVANE_CP936_LISTING=rows.txt, then: tests/base/make-cp936-digests.sh rows.txt\n")
for i in range(0, len(lines) - 1, 2):
    h = 14695981039346656037
    for b in lines[i + 1].encode("ascii"):
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    out.write("%s %016x\n" % (lines[i], h))
PY
