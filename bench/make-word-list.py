#!/usr/bin/env python3
"""Writes a word list of real words for the benchmarks: the word column of a
Rime dictionary (rime-data-pinyin-simp's by default), in GBK, repeated in
dictionary order, CR LF between words and none after the last.

    make-word-list.py OUT --words N     exactly N words
    make-word-list.py OUT --bytes N     whole passes over the dictionary until
                                        the list is larger than N bytes

The list is written a pass at a time, so its size costs no memory.
"""
import argparse
import sys

parser = argparse.ArgumentParser()
parser.add_argument("out")
size = parser.add_mutually_exclusive_group(required=True)
size.add_argument("--words", type=int)
size.add_argument("--bytes", type=int)
parser.add_argument("--dict", default="/usr/share/rime-data/pinyin_simp.dict.yaml")
args = parser.parse_args()

words, body = [], False
for line in open(args.dict, encoding="utf-8"):
    line = line.rstrip("\n")
    if line == "...":
        body = True
        continue
    if not body or not line or line.startswith("#"):
        continue
    word = line.split("\t")[0]
    try:
        words.append(word.encode("gbk"))
    except UnicodeEncodeError:
        pass  # not in code page 936
if not words:
    sys.exit(f"make-word-list: no words in {args.dict}")

one_pass = b"\r\n".join(words)
written = count = 0
with open(args.out, "wb") as out:

    def put(chunk, n):
        global written, count
        if count:
            out.write(b"\r\n")
            written += 2
        out.write(chunk)
        written += len(chunk)
        count += n

    if args.words is not None:
        passes, rest = divmod(args.words, len(words))
        for _ in range(passes):
            put(one_pass, len(words))
        if rest:
            put(b"\r\n".join(words[:rest]), rest)
    else:
        while written <= args.bytes:
            put(one_pass, len(words))
print(f"{args.out}: {count} words ({len(words)} distinct), {written} bytes")
