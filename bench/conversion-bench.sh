#!/usr/bin/env bash
# Times the conversion of a large real word list, whole process, median of 5:
# lorvane-cli natively, iconv -f GBK -t UTF-8 of the same file (the floor: a
# pass over the bytes with a table-driven decoder) and lorvane-cli.exe under
# Wine. The list is the word column of rime-data-pinyin-simp's dictionary, in
# GBK, repeated to about 1,000,000 words, one per line (CR LF).
#
# Usage: bench/conversion-bench.sh [native-bin-folder [windows-bin-folder]]
# (default build/native/bin and build/win/bin, as scripts/build.sh makes them)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$root/build/native/bin}
windows=${2:-$root/build/win/bin}
dict=/usr/share/rime-data/pinyin_simp.dict.yaml

if [ ! -f "$dict" ]; then
  echo "bench: installing rime-data-pinyin-simp for its word list"
  as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  as_root apt-get install -y -qq --no-install-recommends rime-data-pinyin-simp >/dev/null ||
    { as_root apt-get update -qq && as_root apt-get install -y -qq --no-install-recommends rime-data-pinyin-simp >/dev/null; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$dict" "$work/words.txt" <<'PY'
import sys
src, out = sys.argv[1], sys.argv[2]
words, body = [], False
for line in open(src, encoding="utf-8"):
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
target = 1_000_000
data = b"\r\n".join((words * (target // len(words) + 1))[:target])
open(out, "wb").write(data)
print(f"bench: {len(words)} distinct words, {target} in the list, {len(data)} bytes")
PY

. "$root/scripts/env.sh"
export LC_ALL=zh_CN.UTF-8
# One wineserver for all runs, so its start is not timed.
wineserver -p 60 2>/dev/null || true

python3 - "$work" "$native" "$windows" "$root/scripts/wine-run.sh" <<'PY'
import os, statistics, subprocess, sys, time
work, native, windows, wine = sys.argv[1:5]
words = os.path.join(work, "words.txt")
size = os.path.getsize(words)
count = open(words, "rb").read().count(b"\r\n") + 1

def median_of_5(cmd, out):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        with open(out, "wb") as sink:
            subprocess.run(cmd, stdout=sink, stderr=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times)

runs = [
    ("iconv -f GBK -t UTF-8 (floor)", ["iconv", "-f", "GBK", "-t", "UTF-8", words], os.path.join(work, "iconv.txt")),
    ("lorvane-cli, native", [os.path.join(native, "lorvane-cli"), words, os.path.join(work, "native.dic")], os.devnull),
    ("lorvane-cli.exe, Wine", [wine, os.path.join(windows, "lorvane-cli.exe"), words, os.path.join(work, "wine.dic")], os.devnull),
]
results = []
for name, cmd, out in runs:
    results.append((name, median_of_5(cmd, out)))
floor = results[0][1]
print(f"bench: {size / 1e6:.2f} MB, {count} words; whole process, median of 5")
print(f"{'':32} {'seconds':>8} {'MB/s':>8} {'words/s':>11} {'x floor':>8}")
for name, t in results:
    print(f"{name:32} {t:8.3f} {size / 1e6 / t:8.1f} {count / t:11.0f} {t / floor:8.1f}")
same = open(os.path.join(work, "native.dic"), "rb").read() == open(os.path.join(work, "wine.dic"), "rb").read()
print("bench: native and Wine dictionaries are " + ("byte-identical" if same else "DIFFERENT"))
PY
