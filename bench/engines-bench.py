"""The work of bench/engines-bench.sh: BIN WORK PINYIN_SIMP."""
import collections
import os
import subprocess
import sys
import time

bin_dir, work, source = sys.argv[1:4]
# The converter's --readings mode: char (the library's, the default) or phrase.
mode = sys.argv[4] if len(sys.argv) > 4 else "char"
LIBIME_SYSTEM_DICT = "/usr/share/libime/sc.dict"
LIBPINYIN_SYSTEM_DIR = next(p for p in ("/usr/lib/x86_64-linux-gnu/libpinyin/data", "/usr/lib/libpinyin/data")
                            if os.path.exists(p))
GOOGLE_SYSTEM_DICT = next(p for p in ("/usr/lib/x86_64-linux-gnu/googlepinyin/data/dict_pinyin.dat",
                                      "/usr/lib/googlepinyin/data/dict_pinyin.dat") if os.path.exists(p))


def run(args, stdin=b""):
    started = time.monotonic()
    r = subprocess.run(args, input=stdin, capture_output=True)
    return r, time.monotonic() - started


def path(name):
    return os.path.join(work, name)


# The vocabulary: each word of more than one character once, with its first
# reading in pinyin_simp.
readings = {}
in_body = False
with open(source, encoding="utf-8") as f:
    for line in f:
        line = line.rstrip("\n")
        if line == "...":
            in_body = True
            continue
        fields = line.split("\t")
        if not in_body or len(fields) < 2 or len(fields[0]) < 2:
            continue
        readings.setdefault(fields[0], fields[1])
words = list(readings)
with open(path("words.txt"), "w", encoding="utf-8") as f:
    f.write("\n".join(words) + "\n")
print(f"{len(words)} words of more than one character from {source}, readings: {mode}")


def convert(profile, out):
    args = [os.path.join(bin_dir, "lorvane-cli"), "-r", mode, "-s", "lf", path("words.txt"), path(out)]
    if profile:
        args[1:1] = ["-p", profile]
    r, seconds = run(args)
    if r.returncode != 0:
        sys.exit(f"lorvane-cli -p {profile or 'default'} failed: {r.stderr.decode()}")
    return r.stderr.decode().strip(), seconds


def answers(out):
    counts = collections.Counter()
    missing = []
    for line in out.decode().splitlines():
        kind = line.split("\t", 1)[0]
        counts[kind] += 1
        if kind == "missing":
            missing.append(line)
    return counts, missing


def report(engine, summary, written, imported, counts, missing, left_out, seconds):
    print(f"\n== {engine}")
    print("  lorvane-cli: " + summary.replace("\n", " "))
    print(f"  written {written}, imported {imported}")
    print(f"  offered for their own syllables: {counts['offered']}; not offered: {counts['missing']}")
    for why, n in left_out:
        print(f"  left out: {n} ({why})")
    for line in missing[:5]:
        print("    e.g. " + line)
    print(f"  engine time: {seconds:.1f} s")


# Rime.
summary, _ = convert("rime", "lorvane_bench.dict.yaml")
queries = []
with open(path("lorvane_bench.dict.yaml"), encoding="utf-8") as f:
    body = f.read().split("\n...\n", 1)[1]
differ = 0
for line in body.splitlines():
    fields = line.split("\t")
    if len(fields) == 3:
        queries.append(fields[1].replace(" ", "'") + "\t" + fields[0])
        own = readings[fields[0]].replace("lue", "lve").replace("nue", "nve")
        differ += own != fields[1]
r, seconds = run([os.path.join(bin_dir, "rime_probe"), path("lorvane_bench.dict.yaml"), path("rime")],
                 ("\n".join(queries) + "\n").encode())
if r.returncode != 0:
    sys.exit("rime_probe failed: " + r.stderr.decode())
counts, missing = answers(r.stdout)
report("Rime (librime, -p rime)", summary, len(queries), len(queries), counts, missing, [], seconds)
print(f"  written readings that differ from pinyin_simp's own: {differ}")

# fcitx5.
summary, _ = convert("fcitx5", "fcitx5.txt")
queries = []
with open(path("fcitx5.txt"), encoding="utf-8") as f:
    for line in f:
        fields = line.split(" ")
        queries.append(fields[1] + "\t" + fields[0])
r, compile_seconds = run(["libime_pinyindict", path("fcitx5.txt"), path("fcitx5.dict")])
if r.returncode != 0:
    sys.exit("libime_pinyindict refused the dictionary: " + r.stderr.decode())
r, seconds = run([os.path.join(bin_dir, "libime_probe"), LIBIME_SYSTEM_DICT, path("fcitx5.dict")],
                 ("\n".join(queries) + "\n").encode())
if r.returncode != 0:
    sys.exit("libime_probe failed: " + r.stderr.decode())
counts, missing = answers(r.stdout)
report("fcitx5 (libime, -p fcitx5, libime_pinyindict)", summary, len(queries), len(queries), counts, missing, [],
       seconds + compile_seconds)

# Google Pinyin: the default format.
summary, _ = convert(None, "google.dic")
queries = []
with open(path("google.dic"), encoding="gbk", errors="replace", newline="") as f:
    for line in f.read().split("\r\n"):
        if " " not in line:
            continue
        word, syllables = line.split(" ", 1)
        if "  " in " " + syllables + " " or syllables.endswith(" ") or len(word) > 8:
            continue
        queries.append(syllables.replace(" ", "'") + "\t" + word)
r, seconds = run([os.path.join(bin_dir, "googlepinyin_probe"), GOOGLE_SYSTEM_DICT, path("google-user.dat"),
                  path("google.dic"), "default"], ("\n".join(queries) + "\n").encode())
if r.returncode != 0:
    sys.exit("googlepinyin_probe failed: " + r.stderr.decode())
counts, missing = answers(r.stdout)
refused = collections.Counter(line.split("\t")[2] for line in r.stdout.decode().splitlines()
                              if line.startswith("refused\t"))
imported_line = [l for l in r.stderr.decode().splitlines() if "imported" in l]
imported = int(imported_line[0].split(", ")[1].split()[0]) if imported_line else 0
long_input = sum(1 for line in missing if len(line.split("\t")[1]) > 40)
report("Google Pinyin (libgooglepinyin, default format)", summary,
       sum(1 for l in open(path("google.dic"), "rb").read().split(b"\r\n") if l), imported, counts, missing,
       sorted(refused.items()), seconds)
print(f"  of those not offered, typed input longer than the engine's 40 keys: {long_input}")

# libpinyin: imported into the user dictionary as ibus-libpinyin does, saved,
# the engine reopened.
summary, _ = convert("libpinyin", "libpinyin.txt")
queries = []
with open(path("libpinyin.txt"), encoding="utf-8") as f:
    for line in f:
        fields = line.rstrip("\n").split(" ")
        queries.append(fields[1] + "\t" + fields[0])
os.makedirs(path("libpinyin-user"), exist_ok=True)
r, seconds = run([os.path.join(bin_dir, "libpinyin_probe"), LIBPINYIN_SYSTEM_DIR, path("libpinyin-user"),
                  path("libpinyin.txt")], ("\n".join(queries) + "\n").encode())
if r.returncode != 0:
    sys.exit("libpinyin_probe failed: " + r.stderr.decode())
counts, missing = answers(r.stdout)
imported_line = [l for l in r.stderr.decode().splitlines() if "imported" in l]
imported = int(imported_line[0].split(": ")[1].split()[0]) if imported_line else 0
report("ibus-libpinyin (libpinyin, -p libpinyin)", summary, len(queries), imported, counts, missing,
       [("refused by the engine", counts["refused"])] if counts["refused"] else [], seconds)
