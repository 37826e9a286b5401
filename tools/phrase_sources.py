"""The phrase table's sources, read: the library's character map, Rime's
tables and word list, Unihan's Mainland readings, and opencc's traditional
to simplified. Debian packages only (see gen_phrases.md)."""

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
CHAR_MAP = os.path.join(ROOT, "pinyinlib", "data", "CharSyllableMap.inc")

RIME = "/usr/share/rime-data/"
LUNA = (RIME + "luna_pinyin.dict.yaml", "rime-data-luna-pinyin", "LGPL-3.0")
TERRA = (RIME + "terra_pinyin.dict.yaml", "rime-data-terra-pinyin",
         "LGPL-3.0; its readings refine CC-CEDICT, CC-BY-SA-3.0")
ESSAY = (RIME + "essay.txt", "rime-essay", "LGPL-3.0")
SIMP = (RIME + "pinyin_simp.dict.yaml", "rime-data-pinyin-simp", "Apache-2.0")
UNIHAN = ("/usr/share/unicode/Unihan_Readings.txt.bz2", "unicode-data", "Unicode-DFS-2016")
OPENCC = ("/usr/share/opencc/t2s.json", "opencc", "Apache-2.0")
OPENCC_DATA = "libopencc-data"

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



def gbk(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False
