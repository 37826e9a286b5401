"""A word's reading, by the Mainland sources first: pinyin_simp's, else
one luna and terra agree on, else one Mainland use attests character by
character (weak), else a guess from the characters (see gen_phrases.md)."""

import collections
import types

from phrase_sources import gbk

# A source's vote for a word's reading: a reading it lists alone outweighs
# two guesses from characters' shares (its made readings, and its choice
# among several listed readings).
LISTED_VOTE, GUESSED_VOTE = 3, 1
# A word's reading that the Rime tables alone give is worth a look when a
# character reads as less than this share of its Mainland use.
WEAK_SHARE = 0.05
# A reading pinyin_simp gives a character that the Unihan dictionaries do
# not is a Mainland one only from this share of its counts for it.
RARE_SIMP_SHARE = 0.02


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


def mainland_evidence(mainland, pinlu, mandarin, simp_chars, allowed):
    """Mainland evidence per character: the readings Mainland dictionaries
    give it, and how much each is used (kHanyuPinlu's corpus counts,
    pinyin_simp's counts, kMandarin's first value). Adds pinyin_simp's
    readings to mainland."""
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
        # pinyin_simp's readings of the character, but not the ones it
        # barely uses (骑 ji, 19 of 2,314: an old reading; 轻骑 is qing qi).
        counts = simp_chars.get(ch, {})
        for r, n in counts.items():
            if ch not in mainland or n >= RARE_SIMP_SHARE * sum(counts.values()):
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

    return types.SimpleNamespace(p=mainland_p, ok=mainland_ok, default=mainland_default,
                                 prior=mainland_prior, common_in_use=common_in_use, agrees=agrees,
                                 made=mainland_made)


def word_readings(luna_words, terra_words, vocabulary, t2s, essay, simp_words, priors, ev, allowed):
    """Each word's reading: word -> reading, the weak words, and word ->
    guessed reading for words no source lists acceptably."""
    mainland_ok, mainland_prior, mainland_made = ev.ok, ev.prior, ev.made
    common_in_use, agrees = ev.common_in_use, ev.agrees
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
    return reading, weak, guessed
