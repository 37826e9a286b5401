#!/usr/bin/env python3
"""How right phrase mode is, on words its table was not made from.

Builds a phrase table WITHOUT rime-data-pinyin-simp (tools/gen_phrases.py
--without-pinyin-simp), reads every multi-character word of pinyin-simp's
dictionary with it in both modes through the program's own code
(build/native/bin/phrase_readings), and scores them against the dictionary's
readings. Then the figures of the shipped table: its size, how long it takes
to load, and how it reads the same words.

A word counts as right when its reading is one the dictionary lists for it
(125 words list two); "top" counts only the reading with the highest count.
A second held-out set: a random tenth (fixed seed) of the pinyin-simp words
whose readings Unihan's Mainland readings allow character by character,
left out of every source before the table is made (gen_phrases.py
--hold-out): they are scored as words the table has never seen.
Words whose every listed reading needs a syllable outside the library's 410
(谁 shei) are left out. The review list is the words phrase mode is least
sure of (what lorvane-cli --review writes): a reading resting on the default
of a character with another common reading where it stands in the word
(first, between, last), or on a word's reading that only the Rime tables
give with a reading rare in Mainland use.

With --libime, the shipped table is also measured on libime-data's system
dictionary (an engine's own words, never a source of the table): how often
phrase mode reads a word as libime does, the review list's share, and a
sample of listed words (fixed seed) to judge by hand for its precision.

    bench/phrase-readings.py [--bin build/native/bin] [--show N] [--libime [--sample N]]
"""
import argparse
import os
import re
import subprocess
import sys
import random
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import phrase_sources  # noqa: E402  (the generator's own reader of Rime's tables)
SIMP = "/usr/share/rime-data/pinyin_simp.dict.yaml"
LIBIME = "/usr/share/libime/sc.dict"
SAMPLE_SEED = 20


def syllables():
    path = os.path.join(ROOT, "pinyinlib", "data", "SyllableList.inc")
    with open(path, encoding="utf-8") as f:
        return set(re.findall(r'"([a-z]+)"', "".join(line.split("//")[0] for line in f)))


def truth(allowed, entries):
    """Multi-character words: their readings with counts."""
    words = {}
    for word, code, count in entries:
        if len(word) < 2:
            continue
        reading = " ".join({"lve": "lue", "nve": "nue"}.get(s, s) for s in code.split())
        words.setdefault(word, []).append((reading, int(count)))
    out, left_out = {}, 0
    for word, readings in words.items():
        readings = [(r, c) for r, c in readings if all(s in allowed for s in r.split())]
        if readings:
            out[word] = readings
        else:
            left_out += 1
    return out, left_out


def read(tool, table, words):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("\n".join(words) + "\n")
        name = f.name
    try:
        out = subprocess.run([tool, table, name], capture_output=True, text=True, check=True).stdout
    finally:
        os.unlink(name)
    rows = {}
    for line in out.splitlines():
        word, char_mode, phrase_mode, doubtful = line.split("\t")
        rows[word] = (char_mode, phrase_mode, doubtful)
    return rows


def score(words, rows, column):
    right = top = 0
    wrong = []
    for word, readings in words.items():
        got = rows[word][column]
        best = max(readings, key=lambda rc: rc[1])[0]
        top += got == best
        if any(got == r for r, _ in readings):
            right += 1
        else:
            wrong.append((word, got, [r for r, _ in readings]))
    return right, top, wrong


def figures(title, words, rows, show):
    n = len(words)
    print(title)
    for column, mode in ((0, "char  "), (1, "phrase")):
        right, top, wrong = score(words, rows, column)
        print("  %s mode: %d of %d right (%.2f %%), top reading %.2f %%, %d wrong"
              % (mode, right, n, 100.0 * right / n, 100.0 * top / n, len(wrong)))
    _, _, wrong = score(words, rows, 1)
    wrong_words = {w for w, _, _ in wrong}
    listed = [w for w in words if rows[w][2]]
    really = [w for w in listed if w in wrong_words]
    print("  review list: %d words (%.2f %%), %d of them read wrong; %d of the %d wrong words "
          "are on it (%.0f %%)" % (len(listed), 100.0 * len(listed) / n, len(really), len(really),
                                   len(wrong), 100.0 * len(really) / max(1, len(wrong))))
    for word, got, readings in wrong[:show]:
        print("    %s  %s  (listed: %s)" % (word, got, " / ".join(readings)))


def libime_words(allowed, tmp):
    """libime-data's multi-character words with their readings (libime's
    own dump of its dictionary), each reading as the library spells it."""
    dump = os.path.join(tmp, "sc.txt")
    subprocess.run(["libime_pinyindict", "-d", LIBIME, dump], check=True)
    words = {}
    with open(dump, encoding="utf-8") as f:
        for line in f:
            word, code, _ = line.split(" ")
            reading = " ".join({"lve": "lue", "nve": "nue"}.get(x, x) for x in code.split("'"))
            if len(word) > 1 and all(x in allowed for x in reading.split()):
                words.setdefault(word, []).append((reading, 1))
    return words


def against_libime(tool, table, allowed, sample):
    with tempfile.TemporaryDirectory() as tmp:
        words = libime_words(allowed, tmp)
    rows = read(tool, table, words)
    n = len(words)
    agree = [sum(any(rows[w][c] == r for r, _ in words[w]) for w in words) for c in (0, 1)]
    listed = sorted(w for w in words if rows[w][2])
    print("libime-data's %d multi-character words (measurement only, never a source): char mode "
          "reads %.2f %% as libime does, phrase mode %.2f %%; the review list holds %d (%.2f %%)"
          % (n, 100.0 * agree[0] / n, 100.0 * agree[1] / n, len(listed), 100.0 * len(listed) / n))
    print("  %d listed words drawn at random (seed %d), to judge by hand:" % (sample, SAMPLE_SEED))
    for word in random.Random(SAMPLE_SEED).sample(listed, min(sample, len(listed))):
        print("    %s\t%s\t(doubtful: %s; libime: %s)" % (word, rows[word][1], rows[word][2],
                                                       " / ".join(r for r, _ in words[word])))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "native", "bin"))
    ap.add_argument("--show", type=int, default=0, help="print the first N wrong words")
    ap.add_argument("--libime", action="store_true", help="measure the shipped table on libime-data's words")
    ap.add_argument("--sample", type=int, default=50, help="listed libime words to print (with --libime)")
    args = ap.parse_args()
    tool = os.path.join(args.bin, "phrase_readings")
    if not os.path.exists(tool):
        sys.exit("phrase-readings: build %s first (cmake --build build/native)" % tool)
    allowed = syllables()
    words, left_out = truth(allowed, phrase_sources.dict_entries(SIMP))
    shipped = os.path.join(ROOT, "data", "phrases.txt")
    generator = os.path.join(ROOT, "tools", "gen_phrases.py")

    with tempfile.TemporaryDirectory() as tmp:
        held_out = os.path.join(tmp, "phrases.txt")
        subprocess.run([sys.executable, generator, "--without-pinyin-simp", "--output", held_out],
                       check=True)
        print("pinyin-simp's multi-character words: %d (%d left out: a syllable outside the library's)"
              % (len(words), left_out))
        figures("held out (table made without rime-data-pinyin-simp):",
                words, read(tool, held_out, words), args.show)

        # The second set: a tenth of the words the Mainland sources agree on,
        # left out of every source before the table is made.
        tenth = os.path.join(tmp, "tenth.txt")
        subprocess.run([sys.executable, generator, "--hold-out", tenth, "--output", held_out],
                       check=True)
        with open(tenth, encoding="utf-8") as f:
            agreed, _ = truth(allowed, (line.rstrip("\n").split("\t") for line in f))
        print("a tenth of the words the Mainland sources agree on: %d" % len(agreed))
        figures("held out (those words left out of every source):",
                agreed, read(tool, held_out, agreed), args.show)

    with open(shipped, encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("#")]
    single = sum(1 for line in lines if len(line.split("\t")[0]) == 1)
    weak = sum(1 for line in lines if line.rstrip("\n").endswith("\t?"))
    load = subprocess.run([tool, shipped, "--load-time"], capture_output=True, text=True,
                          check=True).stdout.strip()
    print("shipped table data/phrases.txt: %d bytes, %d characters and %d words (%d weak); "
          "loaded in %s ms (median of 21)" % (os.path.getsize(shipped), single, len(lines) - single,
                                              weak, load))
    figures("shipped table (pinyin-simp among its sources, so not a fair score):",
            words, read(tool, shipped, words), args.show)
    if args.libime:
        against_libime(tool, shipped, allowed, args.sample)


if __name__ == "__main__":
    main()
