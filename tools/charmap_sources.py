"""Where the character map's readings come from, spelled as the syllable
table spells them: Unihan and Rime's luna_pinyin, as Debian packages them,
and the GBK layout the map is indexed by."""

import bz2
import collections
import re
import sys
import unicodedata

UNIHAN_READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"
UNIHAN_PACKAGE = "unicode-data"
LUNA_DICT = "/usr/share/rime-data/luna_pinyin.dict.yaml"
LUNA_PACKAGE = "rime-data-luna-pinyin"

# Spellings Unihan uses that the table has no slot for. Mapped where the
# table has the same syllable under another spelling; otherwise set aside so
# that the character's next reading is used.
FORM_MAP = {
    "ng": "en",   # 嗯: nasal interjection, written en
    "n": "en",    # same interjection; slot n stays unused
    "m": "mu",    # 呒, 呣: nasal interjection, written mu; slot m stays unused
    "ê": "ei",    # 欸: the interjection ê is the table's ei
    "r": "er",    # 儿 as the retroflex suffix is the syllable er
    "lo": "luo",  # 囖, 咯: the particle lo; luo is how pinyin input types it
}
FORM_SET_ASIDE = {
    "hm": "interjection with no vowel; no table spelling",
    "hng": "interjection with no vowel; no table spelling",
    "chua": "colloquial; not in the table",
    "dei": "colloquial (得 must); not in the table",
    "kei": "colloquial (to scold); not in the table",
    "len": "dialect; not in the table",
    "rua": "colloquial; not in the table",
    "shei": "colloquial variant of shui; not in the table",
    "tei": "colloquial variant of te; not in the table",
    "zhei": "colloquial variant of zhe; not in the table",
}
TONE_MARKS = "\u0300\u0301\u0304\u030c"


def fail(msg):
    sys.exit("gen_charmap: " + msg)


def normalise(reading):
    """Toned pinyin -> table spelling, or None when set aside."""
    s = unicodedata.normalize("NFD", reading.strip().lower())
    s = "".join(ch for ch in s if ch not in TONE_MARKS)
    s = unicodedata.normalize("NFC", s)
    s = s.rstrip("012345")  # numbered-tone sources
    if s in FORM_MAP:
        return FORM_MAP[s]
    if s in FORM_SET_ASIDE:
        return None
    if "ü" in s:
        s = s.replace("ü", "v" if s[0] in "ln" else "u")
        if s in ("lve", "nve"):
            s = s.replace("ve", "ue")
    elif s.startswith(("lv", "nv")) and s[2:] == "e":
        s = s[:2].replace("v", "u") + "e"
    return s


def read_unihan():
    """Readings and variants by code point, and the Unihan version."""
    fields = collections.defaultdict(dict)
    version = None
    for path in (UNIHAN_READINGS, UNIHAN_VARIANTS):
        with bz2.open(path, "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#"):
                    m = re.match(r"#\s*Unicode version:\s*([\d.]+)", line)
                    if m and not version:
                        version = m.group(1)
                    continue
                if line.strip():
                    cp, key, value = line.rstrip("\n").split("\t")
                    fields[int(cp[2:], 16)][key] = value
    if not version:
        fail("%s: no Unicode version in its header" % UNIHAN_READINGS)
    return fields, version


def unihan_readings(f):
    """Readings in order of preference, most customary first.

    kHanyuPinlu counts each reading's use in a modern corpus, so where it
    exists its most frequent reading is the best guess; kMandarin is Unihan's
    single most customary reading (PRC value first); then the modern standard
    dictionary (kTGHZ2013), the modern dictionary (kXHC1983) and finally the
    large historical one (kHanyuPinyin), each in its own order.
    """
    out = []
    if "kHanyuPinlu" in f:
        items = []
        for i, item in enumerate(f["kHanyuPinlu"].split()):
            m = re.fullmatch(r"(.+)\((\d+)\)", item)
            items.append((-int(m.group(2)), i, m.group(1)))
        out += [r for _, _, r in sorted(items)]
    if "kMandarin" in f:
        out += f["kMandarin"].split()
    for key in ("kTGHZ2013", "kXHC1983", "kHanyuPinyin"):
        for entry in f.get(key, "").split():
            out += entry.split(":", 1)[1].split(",")
    return out


def read_luna():
    table = collections.defaultdict(list)
    with open(LUNA_DICT, encoding="utf-8") as f:
        body = False
        for line in f:
            if line.startswith("..."):
                body = True
                continue
            if not body or line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2 and len(parts[0]) == 1:
                table[parts[0]].append(parts[1])
    return table


def gbk_code(ch):
    b = ch.encode("gbk")
    if len(b) != 2:
        fail("U+%04X has no double-byte GBK code" % ord(ch))
    return b[0] << 8 | b[1]


def map_index(code):
    return 65536 - code


def area(code):
    lead, trail = code >> 8, code & 0xFF
    if 0xB0 <= lead <= 0xD7 and trail >= 0xA1:
        return "GB2312 level 1"
    if 0xD8 <= lead <= 0xF7 and trail >= 0xA1:
        return "GB2312 level 2"
    if 0x81 <= lead <= 0xA0:
        return "GBK/3"
    if 0xAA <= lead <= 0xFE and trail <= 0xA0:
        return "GBK/4"
    return "other"
