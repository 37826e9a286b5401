#!/usr/bin/env python3
"""Generates data/phrases.txt: how words read, for lorvane-cli's phrase mode.

Where the library gives each character one syllable whatever the word, this
table says how words read, in Mainland Putonghua. Steps:
  1. a character's Mainland readings and shares come from Unihan (kMandarin,
     kXHC1983, kTGHZ2013, kHanyuPinlu) and pinyin_simp;
  2. traditional words (Rime's luna and terra tables and its word list,
     essay.txt) are made simplified with Debian's opencc (t2s);
  3. a word's reading is pinyin_simp's; else one luna and terra both list;
     else one of theirs whose every character's reading Mainland use
     attests (weak: worth a look); readings that are no Mainland reading of
     their character are never taken;
  4. each character's default is its most used reading in words, weighted
     by the word list's counts; each word and character gets a cost, -ln of
     its share of the word list's use;
  5. the table keeps the characters with a cost or a default other than the
     library's, the listed words read otherwise than their characters'
     defaults or holding a doubtful character, and every known word the
     table would otherwise misread when a word is read as its cheapest split
     into listed words and characters.
A word needing a syllable outside the library's 410 is dropped.

Python 3 standard library and Debian packages only. Run from anywhere:
  python3 tools/gen_phrases.py [--output FILE] [--without-pinyin-simp] [--report]
"""

import argparse
import bz2
import collections
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import unicodedata

import debian_package
import syllables as syllable_table

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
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
COMMON_SHARE = 0.1
# A word's reading that the Rime tables alone give is worth a look when a
# character reads as less than this share of its Mainland use.
WEAK_SHARE = 0.05
# Counts below this are taken as this (a listed word is a word), and a
# character with no line costs what this count would.
COUNT_FLOOR = 100
UNLISTED_COST = 1453

# The second held-out set: a tenth of the words the Mainland sources agree on.
HOLD_OUT_SEED = 20

TONE_MARKS = "\u0300\u0301\u0304\u030c"


def fail(msg):
    sys.exit("gen_phrases: " + msg)


def package_version(name):
    return debian_package.package_version(name, "gen_phrases")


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
    """What a Rime table says of each word: the readings it lists, or else
    one made of each character's most used reading. Returns word ->
    (readings, listed?).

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
            out[word] = (listed[word], True)
            continue
        made = tuple(priors.best(ch) for ch in word)
        if all(s in allowed for s in made):
            out[word] = ([made], False)
    return out


def gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def build(use_simp, hold_out=False):
    syllables = syllable_table.read_syllables("gen_phrases")
    allowed = set(syllables)
    library = read_library(syllables)
    luna_chars, luna_words = rime_dict(LUNA[0])
    terra_chars, terra_words = rime_dict(TERRA[0])
    essay = read_essay()
    pinlu, mandarin, mainland = read_unihan()
    held = held_out_words(mainland, allowed) if hold_out else {}
    priors = Priors([luna_chars, terra_chars], pinlu, mandarin, allowed)
    simp_chars, simp_words = simp_dict(SIMP[0]) if use_simp else ({}, {})
    simp_words = {s: c for s, c in simp_words.items() if s not in held}

    vocabulary = {w for w in essay if len(w) > 1}
    traditional = sorted(vocabulary | set(luna_words) | set(terra_words))
    t2s = to_simplified(traditional + sorted(w for w in essay if len(w) == 1))
    if held:
        # Held-out words are left out of every source of words.
        vocabulary = {t for t in vocabulary if t2s[t] not in held}
        luna_words = {t: r for t, r in luna_words.items() if t2s[t] not in held}
        terra_words = {t: r for t, r in terra_words.items() if t2s[t] not in held}
        traditional = [t for t in traditional if t2s[t] not in held]

    # How often each simplified word and character is used (essay.txt's
    # counts, traditional forms that meet in one simplified text summed).
    count = collections.Counter()
    for t, n in essay.items():
        if len(t) == 1 or t in vocabulary:
            count[t2s[t]] += n

    # Mainland evidence per character: the readings Mainland dictionaries
    # give it, and how much each is used (kHanyuPinlu's corpus counts,
    # pinyin_simp's counts, kMandarin's first value).
    mainland_p = {}
    for ch in set(mainland) | set(simp_chars):
        dists = []
        if ch in pinlu:
            total = sum(pinlu[ch].values())
            dists.append({x: n / total for x, n in pinlu[ch].items()})
        if ch in simp_chars:
            total = sum(simp_chars[ch].values())
            dists.append({r[0]: n / total for r, n in simp_chars[ch].items()})
        if ch in mandarin:
            dists.append({mandarin[ch][0]: 1.0})
        p = collections.Counter()
        for d in dists:
            for x, v in d.items():
                if x in allowed:
                    p[x] += v / len(dists)
        if p:
            mainland_p[ch] = p
        for r in simp_chars.get(ch, {}):
            mainland[ch].add(r[0])

    def mainland_ok(ch, x):
        return ch not in mainland or x in mainland[ch]

    def mainland_default(ch):
        p = mainland_p.get(ch)
        return max(sorted(p), key=lambda x: p[x]) if p else None

    def mainland_prior(s, r):
        x = 1.0
        for ch, y in zip(s, r):
            x *= mainland_p.get(ch, {}).get(y, 1e-3)
        return x

    def attested(ch, x):
        """A reading Mainland use attests: counted in kHanyuPinlu's corpus
        (or pinyin_simp's counts), or the character's only evidence is the
        dictionaries'."""
        if ch in pinlu:
            return pinlu[ch].get(x, 0) > 0
        if ch in simp_chars:
            return any(r[0] == x for r in simp_chars[ch])
        return mainland_ok(ch, x)

    def common_in_use(s, r):
        """Each character read as at least WEAK_SHARE of its Mainland use
        (kHanyuPinlu's counts) reads it, where those counts exist."""
        for ch, x in zip(s, r):
            if ch in pinlu and pinlu[ch].get(x, 0) < WEAK_SHARE * sum(pinlu[ch].values()):
                return False
        return True

    def agrees(s, r):
        return all(attested(ch, x) for ch, x in zip(s, r))

    def mainland_made(s, r):
        """A made reading with every non-Mainland reading replaced by the
        character's Mainland default."""
        return tuple(x if mainland_ok(ch, x) else (mainland_default(ch) or x) for ch, x in zip(s, r))

    # Each Rime table's reading of each simplified word: one it lists (only
    # readings whose every syllable is a Mainland reading of its character;
    # of several, the likeliest by Mainland use) or one made.
    rime = {}
    for name, listed in (("luna", luna_words), ("terra", terra_words)):
        per = collections.defaultdict(collections.Counter)
        for t, (rs, is_listed) in source_readings(listed, vocabulary, priors, allowed).items():
            s = t2s[t]
            ok = [r for r in rs if all(mainland_ok(ch, x) for ch, x in zip(s, r))] if is_listed else []
            if ok:
                r = max(ok, key=lambda r: (mainland_prior(s, r), priors.of(t, r), r))
                vote = LISTED_VOTE if len(rs) == 1 else GUESSED_VOTE
            else:
                r, vote, is_listed = mainland_made(s, rs[0]), GUESSED_VOTE, False
            per[s][(r, vote, is_listed)] += essay.get(t, 0) + 1
        rime[name] = {s: max(c.items(), key=lambda kv: (kv[1], kv[0]))[0] for s, c in per.items()}

    # A word's reading. pinyin_simp's (Mainland) wins. Else a reading luna
    # and terra both list alone; else one they list that agrees with the
    # Mainland evidence per character (weak: one non-Mainland source). A
    # word neither lists acceptably is only guessed, from its characters.
    reading, weak, guessed = {}, set(), {}
    words = set(simp_words) | set(rime["luna"]) | set(rime["terra"])
    for s in words:
        if not gbk(s) or len(s) < 2:
            continue
        if s in simp_words:
            r = max(simp_words[s].items(), key=lambda kv: (kv[1], kv[0]))[0]
            if all(x in allowed for x in r):
                reading[s] = r
                continue
        entries = [rime[n][s] for n in ("luna", "terra") if s in rime[n]]
        listed = [(r, vote) for r, vote, is_listed in entries if is_listed]
        if len(listed) == 2 and listed[0][0] == listed[1][0]:
            reading[s] = listed[0][0]
            if not common_in_use(s, reading[s]):
                weak.add(s)
            continue
        # One table alone, or the two disagreeing: a reading Mainland use
        # attests for every character.
        good = [(r, vote) for r, vote in listed if agrees(s, r)]
        if good:
            votes = collections.Counter()
            for r, vote in good:
                votes[r] += vote
            reading[s] = max(votes.items(), key=lambda kv: (mainland_prior(s, kv[0]), kv[1], kv[0]))[0]
            weak.add(s)
            continue
        made = [r for r, _, _ in entries]
        guessed[s] = max(made, key=lambda r: (mainland_prior(s, r), r))

    # Each character's default: its most used reading in words (weighted by
    # the word list's counts), among its Mainland readings.
    use = collections.defaultdict(collections.Counter)
    for s, r in list(reading.items()) + list(guessed.items()):
        for ch, x in zip(s, r):
            if mainland_ok(ch, x):
                use[ch][x] += count[s] + 1

    def top(counter):
        return max(counter.items(), key=lambda kv: (kv[1], kv[0]))[0]

    default, corrected = {}, {}
    for ch in sorted(set(use) | set(library) | {c for c in count if len(c) == 1}):
        if not gbk(ch):
            continue
        lib = library.get(ch, "")
        if ch in use:
            best = top(use[ch])
        elif lib and mainland_ok(ch, lib):
            best = lib
        else:
            best = mainland_default(ch) or lib
        if not best:
            continue
        default[ch] = best
        if lib and best != lib:
            corrected[ch] = (lib, best)

    def defaults(s):
        return tuple(default.get(ch) or library.get(ch, "") for ch in s)

    # Common readings: COMMON_SHARE of the character's use in words, or of
    # the Mainland shares for characters words say little of.
    others = {}
    for ch in default:
        counter = use.get(ch, collections.Counter())
        total = sum(counter.values())
        if total >= 100:
            shares = {x: n / total for x, n in counter.items()}
        else:
            shares = dict(mainland_p.get(ch, {}))
        common = sorted((x for x, v in shares.items()
                         if v >= COMMON_SHARE and x != default[ch] and x in allowed),
                        key=lambda x: (-shares[x], x))
        if common:
            others[ch] = common

    # Costs for the most probable split: -log of each word's and
    # character's share of the word list's use, in hundredths.
    total = sum(count.values())

    def cost(text):
        n = max(count.get(text, 0), COUNT_FLOOR)
        return int(round(100 * math.log(total / n)))

    # The table: every listed word read otherwise than its characters'
    # defaults, or holding a doubtful character; then every known word the
    # table would misread, until none is misread.
    table = {}
    for s, r in reading.items():
        if r != defaults(s) or any(ch in others for ch in s):
            table[s] = r
    # A character costs at most what one with no line does.
    char_cost = {ch: min(cost(ch), UNLISTED_COST) for ch in default}

    def split(s, pieces, char_reading):
        """The cheapest split of s into pieces and characters, the whole
        word first."""
        if s in pieces:
            return pieces[s]
        n = len(s)
        best = [0] + [None] * n
        back = [None] * (n + 1)
        for i in range(n):
            if best[i] is None:
                continue
            for k in range(1, min(longest, n - i) + 1):
                if k == 1:
                    c = char_cost.get(s[i], UNLISTED_COST)
                elif s[i:i + k] in pieces:
                    c = piece_cost[s[i:i + k]]
                else:
                    continue
                if best[i + k] is None or best[i] + c < best[i + k]:
                    best[i + k] = best[i] + c
                    back[i + k] = i
        out, j = [], n
        while j:
            i = back[j]
            out[:0] = pieces[s[i:j]] if j - i > 1 else [char_reading(i)]
            j = i
        return tuple(out)

    piece_cost = {s: cost(s) for s in set(reading) | set(guessed)}
    longest = max(map(len, piece_cost))
    # What a word should read: a listed word its reading; a guessed one the
    # split over all listed words, its own guesses for the characters left.
    expected = dict(reading)
    for s, g in guessed.items():
        expected[s] = split(s, reading, lambda i, g=g: g[i])
    rounds = 0
    while True:
        rounds += 1
        added = 0
        for s in sorted(expected):
            got = split(s, table, lambda i, s=s: default.get(s[i]) or library.get(s[i], ""))
            if got != expected[s]:
                table[s] = expected[s]
                added += 1
        if not added or rounds == 5:
            break

    stats = {
        "corrected": corrected,
        "others": others,
        "reading": reading,
        "weak": weak,
        "held": held,
        "rounds": rounds,
        "differing": [s for s, r in table.items() if r != defaults(s)],
    }
    weak_in_table = {s for s in table if s in weak}
    return default, library, others, char_cost, table, piece_cost, weak_in_table, stats


def render(default, library, others, char_cost, table, piece_cost, weak, use_simp, command):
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
        "# Lines: TEXT<TAB>SYLLABLES<TAB>COST[<TAB>MARK], UTF-8, in Unicode order.",
        "#   COST: -ln of its share of use, in hundredths; a word reads as its",
        "#   cheapest split into listed words and characters (a character with",
        "#   no line costs %d)." % UNLISTED_COST,
        "#   One character: its default in words; MARK lists its other common",
        "#   readings (a word resting on the default is worth a look).",
        "#   A word: its reading; MARK '?' when only one source that is not",
        "#   Mainland gives it (worth a look).",
    ]
    rows = []
    for ch in sorted(default):
        if char_cost[ch] >= UNLISTED_COST and default[ch] == library.get(ch, "") and ch not in others:
            continue
        row = "%s\t%s\t%d" % (ch, default[ch], char_cost[ch])
        if ch in others:
            row += "\t" + " ".join(others[ch])
        rows.append(row)
    for s in sorted(table):
        row = "%s\t%s\t%d" % (s, " ".join(table[s]), piece_cost[s])
        if s in weak:
            row += "\t?"
        rows.append(row)
    return "\n".join(lines + rows) + "\n"


def report(default, library, others, table, weak, stats):
    corrected = stats["corrected"]
    print("characters whose default in words differs from the library: %d (e.g. %s)" % (
        len(corrected), " ".join("%s %s>%s" % (ch, a, b) for ch, (a, b) in list(corrected.items())[:12])))
    print("characters with more than one common reading: %d" % len(others))
    print("words read otherwise than their characters' defaults: %d" % len(stats["differing"]))
    print("words in the table: %d, of which weak: %d (rounds: %d)" % (len(table), len(weak), stats["rounds"]))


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
    default, library, others, char_cost, table, piece_cost, weak, stats = build(
        use_simp, bool(args.hold_out))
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
    text = render(default, library, others, char_cost, table, piece_cost, weak, use_simp, command)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    if args.report:
        report(default, library, others, table, weak, stats)


if __name__ == "__main__":
    main()
