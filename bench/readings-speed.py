#!/usr/bin/env python3
"""Phrase mode's time against char mode's: lorvane-cli converts a list of
1,000,000 real words (bench/make-word-list.py: rime-data-pinyin-simp's word
column, repeated) in each mode, whole process, table loading included, and
the median wall time of R runs is printed with the ratio.

    bench/readings-speed.py [--words N] [--runs R] [--list FILE] [--bin build/native/bin]

--list takes another list (GBK, CR LF between words) instead.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--words", type=int, default=1000000)
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--list", help="a word list of your own (GBK, CR LF)")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "native", "bin"))
    args = ap.parse_args()
    cli = os.path.join(args.bin, "lorvane-cli")
    if not os.path.exists(cli):
        sys.exit("readings-speed: build %s first" % cli)
    with tempfile.TemporaryDirectory(dir=os.path.join(ROOT, "build")) as tmp:
        words = args.list
        if not words:
            words = os.path.join(tmp, "words.txt")
            subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make-word-list.py"), words,
                            "--words", str(args.words)], check=True, stdout=subprocess.DEVNULL)
        median = {}
        for mode in ("char", "phrase"):
            times = []
            for _ in range(args.runs):
                start = time.perf_counter()
                subprocess.run([cli, "-s", "enter", "-r", mode, words, os.path.join(tmp, mode + ".dic")],
                               stderr=subprocess.DEVNULL, check=True)
                times.append(1000 * (time.perf_counter() - start))
            median[mode] = statistics.median(times)
        print("%s: char mode %.0f ms, phrase mode %.0f ms (median of %d, whole process): %.2f times"
              % (os.path.basename(words) if args.list else "%d words" % args.words, median["char"],
                 median["phrase"], args.runs, median["phrase"] / median["char"]))


if __name__ == "__main__":
    main()
