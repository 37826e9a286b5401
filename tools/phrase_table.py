"""The phrase table: each character's default, its other common readings
and where its default is unsure, each word's and character's cost, and the
words the cheapest split would misread without a line (see gen_phrases.md)."""

import collections
import math

import syllables as syllable_table
from phrase_sources import (LUNA, SIMP, TERRA, gbk, held_out_words, read_essay, read_library,
                            read_unihan, rime_dict, simp_dict, to_simplified)
from phrase_words import Priors, mainland_evidence, word_readings

# A reading is common for a character from this share of its use in words.
COMMON_SHARE = 0.1
# A character's default is sure where it reads so in at least this share of
# its use in words at that place (first, middle, last character); a place
# with fewer uses than PLACE_FLOOR is judged by the character's use overall.
SURE_SHARE = 0.85
PLACE_FLOOR = 50
PLACES = "bme"
# Counts below this are taken as this (a listed word is a word), and a
# character with no line costs what this count would.
COUNT_FLOOR = 100
UNLISTED_COST = 1453


def place(i, n):
    """A character's place in a word of n: b first, e last, m between."""
    return "b" if i == 0 else "e" if i == n - 1 else "m"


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

    ev = mainland_evidence(mainland, pinlu, mandarin, simp_chars, allowed)
    mainland_ok, mainland_p, mainland_default = ev.ok, ev.p, ev.default
    reading, weak, guessed = word_readings(luna_words, terra_words, vocabulary, t2s, essay, simp_words,
                                           priors, ev, allowed)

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

    # How each character reads at each place in words (first, middle, last).
    at_place = collections.defaultdict(collections.Counter)
    for s, r in list(reading.items()) + list(guessed.items()):
        for i, (ch, x) in enumerate(zip(s, r)):
            if mainland_ok(ch, x):
                at_place[ch, place(i, len(s))][x] += count[s] + 1

    # Common readings: COMMON_SHARE of the character's use in words (overall
    # or at a place), or of the Mainland shares for characters words say
    # little of. Where the default is no sure reading (under SURE_SHARE at
    # that place) a word resting on it is worth a look.
    others, unsure = {}, {}
    for ch in default:
        counter = use.get(ch, collections.Counter())
        total = sum(counter.values())
        if total >= 100:
            shares = {x: n / total for x, n in counter.items()}
        else:
            shares = dict(mainland_p.get(ch, {}))
        overall, where = dict(shares), ""
        for p in PLACES:
            here = at_place.get((ch, p), collections.Counter())
            n = sum(here.values())
            if n >= PLACE_FLOOR and total >= 100:
                for x, v in here.items():
                    shares[x] = max(shares.get(x, 0), v / n)
                sure = here[default[ch]] / n
            else:
                sure = overall.get(default[ch], 0)
            if sure < SURE_SHARE:
                where += p
        common = sorted((x for x, v in shares.items()
                         if v >= COMMON_SHARE and x != default[ch] and x in allowed),
                        key=lambda x: (-shares[x], x))
        if common:
            others[ch] = common
            unsure[ch] = where

    # Costs for the most probable split: -log of each word's and
    # character's share of the word list's use, in hundredths.
    total = sum(count.values())

    def cost(text):
        n = max(count.get(text, 0), COUNT_FLOOR)
        return int(round(100 * math.log(total / n)))

    # The table: every listed word read otherwise than its characters'
    # defaults, or holding a doubtful character (wherever it stands: such a
    # word also steers the split of longer words, 国家长期 as 国家 + 长期
    # rather than 国 + 家长 + 期); then every known word the table would
    # misread, until none is misread.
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
        "unsure": unsure,
    }
    weak_in_table = {s for s in table if s in weak}
    return default, library, others, char_cost, table, piece_cost, weak_in_table, stats

