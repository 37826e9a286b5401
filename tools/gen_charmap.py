#!/usr/bin/env python3
"""Generates pinyinlib/data/CharSyllableMap.inc: one toneless syllable per
GBK ideograph (U+4E00..U+9FA5), as a slot of the syllable table.

Rules first, overrides last:
  1. readings come from Unihan (kHanyuPinlu, kMandarin, kTGHZ2013, kXHC1983,
     kHanyuPinyin); characters Unihan gives none get one from packaged
     input-method tables (see SECOND_SOURCES);
  2. tones come off and spellings are brought to the table's forms;
  3. each character's default is its most customary reading;
  4. GB2312 level 1, which GB2312 itself orders by pinyin, gets the whole
     sequence chosen at once so that it ascends, apart from the listed
     out-of-order characters;
  5. a short override list, each with its reason.

Python 3 standard library only. GBK codes come from Python's gbk codec.
Run from anywhere:  python3 tools/gen_charmap.py [--output FILE] [--report]
"""

import argparse
import collections
import os
import sys

import debian_package
import syllables as syllable_table
from charmap_sources import (LUNA_DICT, LUNA_PACKAGE, UNIHAN_PACKAGE, UNIHAN_READINGS, area, fail,
                             gbk_code, map_index, normalise, read_luna, read_unihan, unihan_readings)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_OUTPUT = os.path.join(ROOT, "pinyinlib", "data", "CharSyllableMap.inc")

FIRST, LAST = 0x4E00, 0x9FA5
UNASSIGNED = {0x9478: "鑸"}  # stays out of the map and reads 0

# Table slots no character reads.
NEVER_USED = ("jv", "lia", "m", "n", "qv", "xv")
# Syllables that exactly one character reads; every other character falls
# back to its next reading.
RESERVED = {"dia": "嗲", "ei": "欸", "fiao": "覅", "nun": "黁"}

# GB2312 level 1 is laid out in pinyin order; these 48 characters sit out of
# that order in the map, each with the syllable it carries.
LEVEL1_OUT_OF_ORDER = [
    ("耙", "pa"), ("颁", "fen"), ("膀", "pang"), ("镑", "pang"), ("迸", "peng"),
    ("辟", "pi"), ("匙", "shi"), ("幢", "zhuang"), ("绰", "chao"), ("翟", "zhai"),
    ("恫", "tong"), ("脯", "pu"), ("镐", "hao"), ("蛤", "ha"), ("貉", "mo"),
    ("还", "hai"), ("槛", "kan"), ("侥", "yao"), ("觉", "jiao"), ("浚", "xun"),
    ("咯", "ge"), ("咳", "hai"), ("俩", "liang"), ("了", "le"), ("骆", "jia"),
    ("娩", "wan"), ("骑", "ji"), ("什", "shen"), ("宿", "xiu"), ("熙", "yi"),
    ("厦", "sha"), ("削", "xue"), ("挟", "jia"), ("行", "hang"), ("许", "hu"),
    ("畜", "chu"), ("绚", "xun"), ("厌", "ya"), ("页", "xie"), ("吁", "xu"),
    ("钥", "yao"), ("曾", "ceng"), ("咋", "za"), ("爪", "zhao"), ("着", "zhe"),
    ("仔", "zai"), ("邹", "ju"), ("柞", "zha"),
]

# Last step. (character, syllable or 0, kind, reason). Kept short: only what
# the rules above cannot give.
OVERRIDES = [
    ("乥", 0, "zero", "deliberately left without a reading: reads empty, as released"),
    ("兺", 0, "zero", "deliberately left without a reading: reads empty, as released"),
    ("怾", 0, "zero", "deliberately left without a reading: reads empty, as released"),
    ("瓼", 0, "zero", "deliberately left without a reading: reads empty, as released"),
    ("呒", "mu", "telling", "Unihan's first reading is wu; the interjection m is written mu"),
    ("丂", "yu", "telling", "Unihan reads only kao; the map's lowest code carries yu"),
    ("欸", "ei", "single-use slot", "Unihan's first reading is ai; ei is kept for this character"),
    ("嗲", "dia", "single-use slot", "Unihan's first reading is die; dia is kept for this character"),
]

# Sample characters whose value is part of the map's contract; the generator
# refuses to write a map that breaks one of them.
TELLING = [
    ("一", "yi"), ("丂", "yu"), ("龥", "yu"), ("啊", "a"), ("座", "zuo"), ("齄", "zha"),
    ("行", "hang"), ("长", "chang"), ("重", "zhong"), ("乐", "le"), ("的", "de"),
    ("了", "le"), ("和", "he"), ("还", "hai"), ("地", "di"), ("着", "zhe"),
    ("觉", "jiao"), ("说", "shuo"), ("率", "lv"), ("女", "nv"), ("略", "lue"),
    ("虐", "nue"), ("居", "ju"), ("俩", "liang"), ("嗯", "en"), ("呒", "mu"),
    ("哦", "o"), ("哟", "yo"), ("欸", "ei"), ("嗲", "dia"), ("扥", "den"),
    ("鞥", "eng"), ("覅", "fiao"), ("佛", "fo"), ("给", "gei"), ("給", "gei"),
    ("黁", "nun"), ("曾", "ceng"), ("什", "shen"), ("宿", "xiu"), ("得", "de"),
    ("都", "dou"), ("大", "da"), ("朝", "chao"), ("弹", "dan"), ("好", "hao"),
    ("为", "wei"), ("传", "chuan"), ("会", "hui"), ("参", "can"), ("差", "cha"),
    ("数", "shu"), ("藏", "cang"), ("鑷", "nie"), ("鑹", "cuan"),
]

def read_slots():
    """Each syllable's slot in the table, counted from 1."""
    return {s: i + 1 for i, s in enumerate(syllable_table.read_syllables("gen_charmap"))}


def package_version(name):
    return debian_package.package_version(name, "gen_charmap")


def order_key(s):
    # Pinyin order with v right after u: lu, lv, luan, lue, lun, luo.
    return s.replace("v", "u!")


def choose_level1(chars, cands, default, fixed):
    """Picks one candidate per level-1 character so that every character not
    in `fixed` ascends in order_key. Minimises the number of characters moved
    off their default reading, then how far down their list they go."""
    free = [c for c in chars if c not in fixed]
    INF = float("inf")
    prev_costs = None
    back = []
    for ch in free:
        options = cands[ch]
        costs = []
        links = []
        for rank, s in enumerate(options):
            own = 0 if s == default[ch] else 1000 + rank
            if prev_costs is None:
                costs.append(own)
                links.append(None)
                continue
            best, arg = INF, None
            for j, (ps, pc) in enumerate(zip(back[-1][0], prev_costs)):
                if pc < best and order_key(ps) <= order_key(s):
                    best, arg = pc, j
            costs.append(best + own)
            links.append(arg)
        back.append((options, links))
        prev_costs = costs
    best = min(range(len(prev_costs)), key=lambda k: (prev_costs[k], k))
    if prev_costs[best] == INF:
        fail("GB2312 level 1 cannot be made to ascend with the readings at hand")
    chosen = {}
    k = best
    for ch, (options, links) in zip(reversed(free), reversed(back)):
        chosen[ch] = options[k]
        k = links[k]
    chosen.update(fixed)
    return chosen


def build():
    slots = read_slots()
    fields, unihan_version = read_unihan()
    allowed = set(slots) - set(NEVER_USED)

    chars = [chr(cp) for cp in range(FIRST, LAST + 1) if cp not in UNASSIGNED]
    overrides = {ch: (val, kind, reason) for ch, val, kind, reason in OVERRIDES}

    # Characters Unihan gives no reading at all.
    bare = [ch for ch in chars
            if not unihan_readings(fields[ord(ch)]) and ch not in overrides]
    luna = read_luna()
    cantonese_fallback = {}

    cands, source = {}, {}
    for ch in chars:
        raw = unihan_readings(fields[ord(ch)])
        src = "Unihan"
        if not raw and ch in bare:
            if luna.get(ch):
                raw, src = luna[ch], LUNA_PACKAGE
        seen = []
        for r in raw:
            s = normalise(r)
            if s is None or s not in allowed or s in seen:
                continue
            if s in RESERVED and RESERVED[s] != ch:
                continue
            seen.append(s)
        cands[ch], source[ch] = seen, src

    # Every reading excluded (诶 reads only ei, which 欸 alone keeps): take the
    # traditional or simplified form's readings.
    for ch in chars:
        if cands[ch] or ch in overrides or ch in bare:
            continue
        f = fields[ord(ch)]
        for key in ("kTraditionalVariant", "kSimplifiedVariant"):
            for v in f.get(key, "").split():
                other = chr(int(v[2:], 16))
                for r in unihan_readings(fields[ord(other)]):
                    s = normalise(r)
                    if s in allowed and s not in RESERVED and s not in cands[ch]:
                        cands[ch].append(s)
                        source[ch] = "Unihan, readings of " + other
            if cands[ch]:
                break

    # No packaged source reads these; take the Mandarin syllable most level-1
    # characters with the same Cantonese reading carry.
    level1 = sorted((ch for ch in chars if area(gbk_code(ch)) == "GB2312 level 1"),
                    key=gbk_code)
    for ch in chars:
        if cands[ch] or ch in overrides:
            continue
        jyut = fields[ord(ch)].get("kCantonese", "").split()
        if not jyut:
            fail("%s (U+%04X) has no reading in any source" % (ch, ord(ch)))
        votes = collections.Counter(
            cands[o][0] for o in level1
            if cands[o] and jyut[0] in fields[ord(o)].get("kCantonese", "").split())
        if not votes:
            fail("%s (U+%04X): no level-1 character reads %s" % (ch, ord(ch), jyut[0]))
        syl = sorted(votes.items(), key=lambda kv: (-kv[1], kv[0]))[0][0]
        cands[ch], source[ch] = [syl], "Unihan kCantonese " + jyut[0]
        cantonese_fallback[ch] = (jyut[0], syl)

    default = {ch: (cands[ch][0] if cands[ch] else None) for ch in chars}

    out_of_order = dict(LEVEL1_OUT_OF_ORDER)
    for ch, syl in LEVEL1_OUT_OF_ORDER:
        if area(gbk_code(ch)) != "GB2312 level 1":
            fail("%s is not in GB2312 level 1" % ch)
        if syl not in cands[ch]:
            cands[ch] = cands[ch] + [syl]
    level1_fixed = dict(out_of_order)
    for ch in level1:
        if ch in overrides:
            level1_fixed[ch] = overrides[ch][0]
    value = {ch: default[ch] for ch in chars}
    value.update(choose_level1(level1, cands, default, level1_fixed))
    for ch, (val, _, _) in overrides.items():
        value[ch] = val

    stats = {
        "unihan_version": unihan_version,
        "level1": level1,
        "source": source,
        "default": default,
        "cands": cands,
        "fields": fields,
        "cantonese_fallback": cantonese_fallback,
        "out_of_order_not_in_readings": [
            ch for ch, syl in LEVEL1_OUT_OF_ORDER
            if syl not in [normalise(r) for r in
                           unihan_readings(fields[ord(ch)])]],
    }
    check(chars, value, slots, level1, out_of_order)
    return chars, value, slots, stats


def check(chars, value, slots, level1, out_of_order):
    errors = []
    fail = errors.append
    for ch, syl in TELLING:
        if value.get(ch) != syl:
            fail("telling row %s: want %s, have %s" % (ch, syl, value.get(ch)))
    used = collections.Counter(v for v in value.values() if v)
    for s in NEVER_USED:
        if used[s]:
            fail("slot %s is used" % s)
    for s, owner in RESERVED.items():
        users = [ch for ch in chars if value[ch] == s]
        if users != [owner]:
            fail("slot %s is read by %s" % (s, "".join(users)))
    if len(used) != 404:
        fail("%d slots used, want 404" % len(used))
    keys = [value[ch] for ch in level1]
    last = ""
    for i, ch in enumerate(level1):
        s = keys[i]
        if ch in out_of_order:
            lo, hi = keys[i - 1], keys[i + 1]
            if order_key(lo) <= order_key(s) <= order_key(hi):
                fail("%s %s fits between %s and %s" % (ch, s, lo, hi))
            continue
        if order_key(s) < order_key(last):
            fail("level 1 descends at %s (%s after %s)" % (ch, s, last))
        last = s
    if errors:
        sys.exit("gen_charmap: the map breaks its contract:\n  " + "\n  ".join(errors))


def render(chars, value, slots, stats, command):
    versions = {p: package_version(p) for p in (UNIHAN_PACKAGE, LUNA_PACKAGE)}
    second = sorted(ch for ch, src in stats["source"].items() if src != "Unihan")
    lines = [
        "// Character map data: GBK ideographs U+4E00..U+9FA5 (less U+9478) as",
        "// {map index, syllable slot}, in ascending Unicode order.",
        "// Generated by tools/gen_charmap.py -- do not edit by hand.",
        "// Command: " + command,
        "// Sources:",
        "//   Unihan %s, %s (Debian %s %s):" % (
            stats["unihan_version"], UNIHAN_READINGS, UNIHAN_PACKAGE, versions[UNIHAN_PACKAGE]),
        "//     kHanyuPinlu, kMandarin, kTGHZ2013, kXHC1983, kHanyuPinyin;",
        "//   %s (Debian %s %s)," % (LUNA_DICT, LUNA_PACKAGE, versions[LUNA_PACKAGE]),
        "//     for characters Unihan gives no reading;",
        "//   GBK codes from Python's gbk codec.",
        "// Characters not read from Unihan: " + " ".join(
            "%s=%s(%s)" % (ch, value[ch], stats["source"][ch]) for ch in second),
        "",
        "const CharAssignment kCharAssignments[] = {",
    ]
    per_line = 10
    for start in range(0, len(chars), per_line):
        row = chars[start:start + per_line]
        cells = " ".join("{%d, %d}," % (map_index(gbk_code(ch)), slots[value[ch]] if value[ch] else 0)
                         for ch in row)
        lines.append("/* U+%04X */ %s" % (ord(row[0]), cells))
    lines += [
        "};",
        "constexpr size_t kCharAssignmentCount = sizeof kCharAssignments / sizeof kCharAssignments[0];",
        "",
    ]
    return "\n".join(lines)


def report(chars, value, stats):
    used = collections.Counter(v for v in value.values() if v)
    print("top readings:", ", ".join("%s %d" % kv for kv in
                                     sorted(used.items(), key=lambda kv: (-kv[1], kv[0]))[:5]))
    print("overrides: %d" % len(OVERRIDES))
    kinds = collections.Counter(kind for _, _, kind, _ in OVERRIDES)
    for kind, n in sorted(kinds.items()):
        print("  %s: %d" % (kind, n))
    print("level-1 out-of-order characters none of whose readings has the listed syllable:",
          "".join(stats["out_of_order_not_in_readings"]))
    level1 = set(stats["level1"])
    outside = [ch for ch in chars if ch not in level1 and value[ch]]
    first = 0
    for ch in outside:
        m = stats["fields"][ord(ch)].get("kMandarin")
        if m and normalise(m.split()[0]) == value[ch]:
            first += 1
    print("outside level 1: %d of %d carry Unihan's first kMandarin reading (%.2f%%)"
          % (first, len(outside), 100.0 * first / len(outside)))
    moved = [ch for ch in stats["level1"]
             if value[ch] != stats["default"][ch]]
    print("level 1 moved off the default reading: %d" % len(moved))
    print("second sources:", " ".join("%s=%s(%s)" % (ch, value[ch], src)
                                      for ch, src in sorted(stats["source"].items())
                                      if src != "Unihan"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--output", default=DEFAULT_OUTPUT)
    ap.add_argument("--report", action="store_true", help="print the map's figures")
    args = ap.parse_args()
    chars, value, slots, stats = build()
    # The command as committed, so that the header does not depend on where
    # the output goes (the tests regenerate into the build tree).
    command = "python3 tools/gen_charmap.py --output pinyinlib/data/CharSyllableMap.inc"
    text = render(chars, value, slots, stats, command)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    if args.report:
        report(chars, value, stats)


if __name__ == "__main__":
    main()
