#!/usr/bin/env python3
"""Generates data/phrases.txt: how words read, for lorvane-cli's phrase mode.

Where the library gives each character one syllable whatever the word, this
table says how the sources read whole words. Steps:
  1. every source word gets one reading per source: the reading the source
     lists (several: the one its characters' own shares favour), or else
     each character's most used reading;
  2. traditional words (Rime's luna and terra tables and its word list,
     essay.txt) are made simplified with Debian's opencc (t2s);
  3. a word's reading is the one most sources give (a reading a source lists
     alone counts three times; a guess from characters' shares once);
  4. each character's default for word use is its most frequent reading over
     all words, weighted by the word list's counts; it replaces the library's
     answer only where every source's own words agree on it;
  5. the table keeps single characters whose default differs from the
     library or that have more than one common reading, every word whose
     reading differs from its characters' defaults, and the words holding a
     doubtful character that read as the defaults (the evidence that a word
     was seen); a word is marked whole-only when its reading does not hold
     inside the sources' own longer words.
A word needing a syllable outside the library's 410 is dropped.

Python 3 standard library and Debian packages only. Run from anywhere:
  python3 tools/gen_phrases.py [--output FILE] [--without-pinyin-simp] [--report]
"""

import argparse
import bz2
import collections
import os
import random
import re
import subprocess
import sys
import tempfile
import unicodedata

import debian_package

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SYLLABLE_LIST = os.path.join(ROOT, "pinyinlib", "data", "SyllableList.inc")
CHAR_MAP = os.path.join(ROOT, "pinyinlib", "data", "CharSyllableMap.inc")
DEFAULT_OUTPUT = os.path.join(ROOT, "data", "phrases.txt")

RIME = "/usr/share/rime-data/"
LUNA = (RIME + "luna_pinyin.dict.yaml", "rime-data-luna-pinyin", "LGPL-3.0")
TERRA = (RIME + "terra_pinyin.dict.yaml", "rime-data-terra-pinyin",
         "LGPL-3.0; its readings refine CC-CEDICT, CC-BY-SA-3.0")
ESSAY = (RIME + "essay.txt", "rime-essay", "LGPL-3.0")
SIMP = (RIME + "pinyin_simp.dict.yaml", "rime-data-pinyin-simp", "Apache-2.0")
UNIHAN = ("/usr/share/unicode/Unihan_Readings.txt.bz2", "unicode-data", "Unicode-DFS-2016")
OPENCC = ("/usr/share/opencc/t2s.json", "opencc", "Apache-2.0")
OPENCC_DATA = "libopencc-data"

# A source's vote for a word's reading: a reading it lists alone outweighs
# two guesses from characters' shares (its made readings, and its choice
# among several listed readings).
LISTED_VOTE, GUESSED_VOTE = 3, 1
# A reading is common for a character from this share of its use in words.
COMMON_SHARE = 0.05
# A phrase is used inside longer words unless more than this share (by word
# count) of the sources' longer words holding it read it otherwise.
INSIDE_MISREAD = 0.05

# The second held-out set: a tenth of the words the Mainland sources agree on.
HOLD_OUT_SEED = 20

TONE_MARKS = "\u0300\u0301\u0304\u030c"


def fail(msg):
    sys.exit("gen_phrases: " + msg)


def package_version(name):
    return debian_package.package_version(name, "gen_phrases")


def read_syllables():
    with open(SYLLABLE_LIST, encoding="utf-8") as f:
        text = "".join(line.split("//")[0] for line in f)
    syllables = re.findall(r'"([a-z]+)"', text)
    if len(syllables) != 410:
        fail("%s: expected 410 syllables, found %d" % (SYLLABLE_LIST, len(syllables)))
    return syllables


def read_library(syllables):
    """The library's answer for each character it reads."""
    with open(CHAR_MAP, encoding="utf-8") as f:
        text = f.read()
    out = {}
    for index, slot in re.findall(r"\{(\d+), (\d+)\}", text):
        code = 65536 - int(index)
        ch = bytes([code >> 8, code & 0xFF]).decode("gbk")
        out[ch] = syllables[int(slot) - 1] if int(slot) else ""
    return out


def spelled(s):
    """A source's syllable in the library's spelling (tones off, lue, nue)."""
    s = s.strip().lower().rstrip("012345")
    return {"lve": "lue", "nve": "nue"}.get(s, s)


def dict_entries(path):
    """The entries of a Rime .dict.yaml: the tab-separated columns of each
    line after the header's "...", comments and blank lines left out."""
    body = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("..."):
                body = True
                continue
            if body and not line.startswith("#") and line.strip():
                yield line.rstrip("\n").split("\t")


def rime_dict(path):
    """Characters with their readings' shares (None where not given), and
    the words listed with their readings, in the file's order."""
    chars = collections.defaultdict(dict)
    words = collections.defaultdict(list)
    for cols in dict_entries(path):
        text, reading = cols[0], tuple(spelled(s) for s in cols[1].split())
        if len(text) != len(reading):
            continue
        weight = cols[2] if len(cols) > 2 else None
        if len(text) == 1:
            share = None
            if weight is not None:
                share = float(weight.rstrip("%"))
            known = chars[text]
            if reading[0] in known and known[reading[0]] is not None and share is not None:
                known[reading[0]] += share
            elif reading[0] not in known:
                known[reading[0]] = share
        elif reading not in words[text]:
            words[text].append(reading)
    return chars, words


def simp_dict(path):
    """pinyin_simp: simplified words with readings and counts."""
    words = collections.defaultdict(collections.Counter)
    chars = collections.defaultdict(collections.Counter)
    for cols in dict_entries(path):
        text, code, count = cols
        reading = tuple(spelled(s) for s in code.split())
        if len(text) != len(reading):
            continue
        (chars[text] if len(text) == 1 else words[text])[reading] += int(count) + 1
    return chars, words


def read_essay():
    counts = {}
    with open(ESSAY[0], encoding="utf-8") as f:
        for line in f:
            word, count = line.rstrip("\n").split("\t")
            counts[word] = int(count)
    return counts


def toneless(r):
    s = unicodedata.normalize("NFD", r.lower())
    s = unicodedata.normalize("NFC", "".join(ch for ch in s if ch not in TONE_MARKS))
    if "ü" in s:
        s = s.replace("ü", "v" if s[0] in "ln" else "u")
    return spelled(s)


def read_unihan():
    """kHanyuPinlu (readings counted in a modern corpus), kMandarin, and
    every reading the Mainland dictionaries give (kMandarin, kXHC1983,
    kTGHZ2013, kHanyuPinlu)."""
    pinlu, mandarin = {}, {}
    mainland = collections.defaultdict(set)
    with bz2.open(UNIHAN[0], "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, key, value = line.rstrip("\n").split("\t")
            ch = chr(int(cp[2:], 16))
            if key == "kHanyuPinlu":
                counts = collections.Counter()
                for item in value.split():
                    m = re.fullmatch(r"(.+)\((\d+)\)", item)
                    counts[toneless(m.group(1))] += int(m.group(2))
                pinlu[ch] = counts
                mainland[ch] |= set(counts)
            elif key == "kMandarin":
                mandarin[ch] = [toneless(r) for r in value.split()]
                mainland[ch] |= set(mandarin[ch])
            elif key in ("kXHC1983", "kTGHZ2013"):
                for item in value.split():
                    mainland[ch] |= {toneless(r) for r in item.split(":")[1].split(",")}
    return pinlu, mandarin, mainland


def held_out_words(mainland, allowed):
    """A tenth, drawn by a fixed seed, of pinyin_simp's multi-character words
    whose reading every Mainland dictionary allows character by character
    (the Mainland sources agree): word -> readings pinyin_simp lists."""
    _, simp_words = simp_dict(SIMP[0])
    agreed = []
    for s, c in sorted(simp_words.items()):
        r = max(c.items(), key=lambda kv: (kv[1], kv[0]))[0]
        if gbk(s) and all(x in allowed for x in r) and all(
                ch in mainland and x in mainland[ch] for ch, x in zip(s, r)):
            agreed.append(s)
    chosen = random.Random(HOLD_OUT_SEED).sample(agreed, len(agreed) // 10)
    return {s: sorted(simp_words[s].items()) for s in sorted(chosen)}


def to_simplified(texts):
    """Each traditional text made simplified by opencc, a line at a time."""
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.txt"), os.path.join(tmp, "out.txt")
        with open(src, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(texts) + "\n")
        try:
            subprocess.run(["opencc", "-c", "t2s.json", "-i", src, "-o", dst], check=True)
        except (OSError, subprocess.CalledProcessError) as e:
            fail("opencc failed (%s); scripts/setup.sh installs it" % e)
        with open(dst, encoding="utf-8") as f:
            out = f.read().split("\n")[:len(texts)]
    if len(out) != len(texts):
        fail("opencc gave %d lines for %d" % (len(out), len(texts)))
    return {t: s if len(s) == len(t) else t for t, s in zip(texts, out)}


class Priors:
    """How often each reading of a character is used: the Rime tables' own
    shares, Unihan's corpus counts, and failing those kMandarin."""

    def __init__(self, tables, pinlu, mandarin, allowed):
        self.p = {}
        chars = set()
        for t in tables:
            chars |= set(t)
        for ch in chars:
            readings = {s for t in tables for s in t.get(ch, {}) if s in allowed}
            dists = []
            for t in tables:
                d = {s: w for s, w in t.get(ch, {}).items() if s in allowed}
                if len(d) == 1:
                    dists.append({s: 1.0 for s in d})
                elif d and all(w is not None for w in d.values()) and sum(d.values()) > 0:
                    total = sum(d.values())
                    dists.append({s: w / total for s, w in d.items()})
            if ch in pinlu:
                total = sum(pinlu[ch].values())
                dists.append({s: n / total for s, n in pinlu[ch].items() if s in allowed})
            if not dists:
                first = mandarin.get(ch, [None])[0]
                dists.append({s: (1.0 if s == first else 0.1) for s in readings})
            p = collections.Counter()
            for d in dists:
                for s, v in d.items():
                    p[s] += v / len(dists)
            for s in readings:
                p[s] += 1e-4  # every listed reading stays possible
            if p:
                self.p[ch] = p

    def of(self, text, reading):
        x = 1.0
        for ch, s in zip(text, reading):
            x *= self.p.get(ch, {}).get(s, 1e-4)
        return x

    def best(self, ch):
        p = self.p.get(ch)
        return max(sorted(p), key=lambda s: p[s]) if p else None


def source_readings(listed, vocabulary, priors, allowed):
    """One reading per word as a Rime table gives it: a listed reading (the
    likeliest by its characters' shares when several are listed), or else
    each character's most used reading. Returns word -> (reading, vote,
    listed?).

    Made readings take no listed sub-phrase: those are often rare readings
    listed for one sense (许许 hu hu, 天都 tian du) that misread longer words.
    """
    listed = {w: [r for r in rs if all(s in allowed for s in r)] for w, rs in listed.items()}
    listed = {w: rs for w, rs in listed.items() if rs}
    out = {}
    for word in vocabulary | set(listed):
        if len(word) < 2:
            continue
        if word in listed:
            rs = listed[word]
            vote = LISTED_VOTE if len(rs) == 1 else GUESSED_VOTE
            out[word] = (max(rs, key=lambda r: (priors.of(word, r), r)), vote, True)
            continue
        made = tuple(priors.best(ch) for ch in word)
        if all(s in allowed for s in made):
            out[word] = (made, GUESSED_VOTE, False)
    return out


def gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def build(use_simp, hold_out=False):
    syllables = read_syllables()
    allowed = set(syllables)
    library = read_library(syllables)
    luna_chars, luna_words = rime_dict(LUNA[0])
    terra_chars, terra_words = rime_dict(TERRA[0])
    essay = read_essay()
    pinlu, mandarin, mainland = read_unihan()
    held = held_out_words(mainland, allowed) if hold_out else {}
    priors = Priors([luna_chars, terra_chars], pinlu, mandarin, allowed)

    vocabulary = {w for w in essay if len(w) > 1}
    traditional = sorted(vocabulary | set(luna_words) | set(terra_words))
    t2s = to_simplified(traditional)
    if held:
        # Held-out words are left out of every source of words.
        vocabulary = {t for t in vocabulary if t2s[t] not in held}
        luna_words = {t: r for t, r in luna_words.items() if t2s[t] not in held}
        terra_words = {t: r for t, r in terra_words.items() if t2s[t] not in held}
        traditional = [t for t in traditional if t2s[t] not in held]

    # Each source's reading of each simplified word; traditional forms that
    # meet in one simplified word are weighed by the word list's counts.
    count = collections.Counter()
    for t in traditional:
        count[t2s[t]] += essay.get(t, 0)
    sources = {}
    for name, listed in (("luna", luna_words), ("terra", terra_words)):
        per = collections.defaultdict(collections.Counter)
        for t, entry in source_readings(listed, vocabulary, priors, allowed).items():
            per[t2s[t]][entry] += essay.get(t, 0) + 1
        sources[name] = {s: max(c.items(), key=lambda kv: (kv[1], kv[0]))[0] for s, c in per.items()}
    if use_simp:
        _, simp_words = simp_dict(SIMP[0])
        sources["pinyin-simp"] = {}
        for s, c in simp_words.items():
            if s in held:
                continue
            r = max(c.items(), key=lambda kv: (kv[1], kv[0]))[0]
            if all(x in allowed for x in r):
                sources["pinyin-simp"][s] = (r, LISTED_VOTE, True)

    # A listed word's reading: the most votes; a tie goes to the reading its
    # characters' shares favour. Words no source lists are only guessed:
    # they count for the characters' defaults and nothing else.
    reading, listed, guessed = {}, set(), {}
    words = set()
    for src in sources.values():
        words |= set(src)
    for s in words:
        if not gbk(s):
            continue
        votes = collections.Counter()
        for src in sources.values():
            if s in src:
                r, vote, is_listed = src[s]
                votes[r] += vote
                if vote == LISTED_VOTE:
                    listed.add(s)
                if is_listed:
                    reading[s] = None
        best = max(votes.items(), key=lambda kv: (kv[1], priors.of(s, kv[0]), kv[0]))[0]
        if s in reading:
            reading[s] = best
        else:
            guessed[s] = best

    # Each character's use in words, in all and per source.
    use = collections.defaultdict(collections.Counter)
    use_by = {name: collections.defaultdict(collections.Counter) for name in sources}
    for s, r in list(reading.items()) + list(guessed.items()):
        for ch, x in zip(s, r):
            use[ch][x] += count[s] + 1
    for name, src in sources.items():
        for s, (r, _, _) in src.items():
            for ch, x in zip(s, r):
                use_by[name][ch][x] += count[s] + 1

    def top(counter):
        return max(counter.items(), key=lambda kv: (kv[1], kv[0]))[0]

    default = {}
    corrected = {}
    for ch in sorted(use):
        if not gbk(ch):
            continue
        lib = library.get(ch, "")
        best = top(use[ch])
        if best == lib:
            default[ch] = lib
            continue
        # Replace the library's answer only where every source's own words
        # agree (and there are some).
        tops = {top(u[ch]) for u in use_by.values() if ch in u}
        if tops == {best}:
            default[ch] = best
            if lib:
                corrected[ch] = (lib, best)
        elif lib:
            default[ch] = lib
        else:
            default[ch] = best

    def defaults(s):
        return tuple(default.get(ch) or library.get(ch, "") for ch in s)

    # Common readings: COMMON_SHARE of the character's use in words, or of
    # Unihan's corpus counts for characters words say little of.
    others = {}
    for ch, counter in use.items():
        if ch not in default:
            continue
        total = sum(counter.values())
        shares = {x: n / total for x, n in counter.items()}
        if total < 100 and ch in pinlu:
            t = sum(pinlu[ch].values())
            shares = {x: n / t for x, n in pinlu[ch].items() if x in allowed}
        common = sorted((x for x, v in shares.items() if v >= COMMON_SHARE and x != default[ch]),
                        key=lambda x: (-shares[x], x))
        if common:
            others[ch] = common

    # The table's words: those read otherwise than their characters'
    # defaults, and those holding a doubtful character.
    table = {}
    for s, r in reading.items():
        if r != defaults(s) or any(ch in others for ch in s):
            table[s] = r

    # Whole-only: a word whose reading does not hold inside the longer words
    # a source lists alone (guessed readings are no evidence).
    agree, differ = collections.Counter(), collections.Counter()
    longest = max(map(len, table))
    for w, r in reading.items():
        n = len(w)
        for i in range(n):
            for k in range(2, min(longest, n - i) + 1):
                if k == n:
                    continue
                p = w[i:i + k]
                if p in table:
                    if r[i:i + k] == table[p]:
                        agree[p] += 1
                    else:
                        differ[p] += 1
    whole_only = {p for p in table if differ[p] > INSIDE_MISREAD * (agree[p] + differ[p])}

    # Words no source lists: read as the program would (the table's phrases,
    # longest first, then the defaults), except that where no phrase applies
    # the sources' own shares for the word's traditional characters decide
    # (干 as 乾 or 幹). Kept when that reading differs from the program's.
    phrases = {p for p in table if p not in whole_only}
    guessed_kept = 0
    for s, guess in sorted(guessed.items()):
        program, mixed, i = [], [], 0
        while i < len(s):
            for k in range(min(len(s) - i, longest), 1, -1):
                if s[i:i + k] in phrases:
                    program += table[s[i:i + k]]
                    mixed += table[s[i:i + k]]
                    i += k
                    break
            else:
                program.append(default.get(s[i]) or library.get(s[i], ""))
                mixed.append(guess[i])
                i += 1
        if mixed != program:
            table[s] = tuple(mixed)
            whole_only.add(s)
            guessed_kept += 1

    stats = {
        "guessed_kept": guessed_kept,
        "held": held,
        "corrected": corrected,
        "others": others,
        "reading": reading,
        "sources": sources,
        "whole_only": whole_only,
        "differing": [s for s, r in table.items() if r != defaults(s)],
    }
    return default, library, others, table, whole_only, stats


def render(default, library, others, table, whole_only, use_simp, command):
    def version(pkg):
        return package_version(pkg)

    used = [LUNA, TERRA, ESSAY] + ([SIMP] if use_simp else []) + [UNIHAN]
    lines = [
        "# Lorvane phrase readings: how words read, for lorvane-cli --readings phrase.",
        "# Generated by tools/gen_phrases.py -- do not edit by hand.",
        "# Command: " + command,
        "# Sources (Debian packages):",
    ]
    for path, pkg, lic in used:
        lines.append("#   %s %s: %s (%s)" % (pkg, version(pkg), path, lic))
    lines += [
        "#   %s %s with %s %s: %s, traditional to simplified (Apache-2.0)" % (
            OPENCC[1], version(OPENCC[1]), OPENCC_DATA, version(OPENCC_DATA), OPENCC[0]),
        "# Lines: TEXT<TAB>SYLLABLES[<TAB>MARK], UTF-8, in Unicode order.",
        "#   One character: its default in words; MARK lists its other common",
        "#   readings (a word resting on the default is worth a look).",
        "#   A word: its reading; MARK '=' keeps it to whole words, never inside",
        "#   longer ones.",
    ]
    rows = []
    for ch in sorted(default):
        lib = library.get(ch, "")
        if default[ch] != lib or ch in others:
            row = ch + "\t" + default[ch]
            if ch in others:
                row += "\t" + " ".join(others[ch])
            rows.append(row)
    for s in sorted(table):
        row = s + "\t" + " ".join(table[s])
        if s in whole_only:
            row += "\t="
        rows.append(row)
    return "\n".join(lines + rows) + "\n"


def report(default, library, others, table, whole_only, stats):
    corrected = stats["corrected"]
    print("characters whose default in words differs from the library: %d (e.g. %s)" % (
        len(corrected), " ".join("%s %s>%s" % (ch, a, b) for ch, (a, b) in list(corrected.items())[:12])))
    print("characters with more than one common reading: %d" % len(others))
    print("words read otherwise than their characters' defaults: %d" % len(stats["differing"]))
    print("words in the table: %d, of which whole-only: %d" % (len(table), len(whole_only)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--output", default=DEFAULT_OUTPUT)
    ap.add_argument("--without-pinyin-simp", action="store_true",
                    help="leave rime-data-pinyin-simp out (held-out scoring)")
    ap.add_argument("--hold-out", metavar="WORDS",
                    help="leave a tenth of the words the Mainland sources agree on out of every "
                         "source, and write them with their readings to WORDS (held-out scoring)")
    ap.add_argument("--report", action="store_true", help="print the table's figures")
    args = ap.parse_args()
    use_simp = not args.without_pinyin_simp
    default, library, others, table, whole_only, stats = build(use_simp, bool(args.hold_out))
    # The command as committed, so that the header does not depend on where
    # the output goes (the tests regenerate into the build tree).
    command = "python3 tools/gen_phrases.py --output data/phrases.txt"
    if not use_simp:
        command += " --without-pinyin-simp"
    if args.hold_out:
        command += " --hold-out WORDS"
        with open(args.hold_out, "w", encoding="utf-8", newline="\n") as f:
            for word, readings in stats["held"].items():
                f.write("".join("%s\t%s\t%d\n" % (word, " ".join(r), n) for r, n in readings))
    text = render(default, library, others, table, whole_only, use_simp, command)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    if args.report:
        report(default, library, others, table, whole_only, stats)


if __name__ == "__main__":
    main()
