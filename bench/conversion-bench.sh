#!/usr/bin/env bash
# Times the conversion of large real word lists, whole process, median of 5
# runs, with each process's peak memory: iconv -f GBK -t UTF-8 of the same
# file (the floor: a pass over the bytes with a table-driven decoder), the
# plain lookup of bench/LookupFloor.cpp (a pass that looks each character's
# syllable up in a table and writes the dictionary as it goes), lorvane-cli
# natively, lorvane-cli.exe under Wine and, for the largest list, one run
# through Lorvane.exe's window under Wine and Xvfb, from GO to "[4/4]"
# (tests/window/Bench_win.cpp). Then checks that the converters' dictionaries
# are byte-identical.
#
# The lists are the word column of rime-data-pinyin-simp's dictionary, in GBK,
# repeated, CR LF between words: 1,000,000 words (6.1 MB) and 12,000,000
# (73 MB) unless --words names others. They, and the dictionaries, are written
# under build/ and removed at the end. Peak memory is explained in
# bench/measure.py. Wine runs in a prefix of the benchmarks' own (see
# bench/wine-session.sh).
#
# Usage: bench/conversion-bench.sh [--words N[,N...]] [--window N[,N...]|none]
#                                  [--runs R] [native-bin-folder [windows-bin-folder]]
#   --words   the list sizes, in words (default 1000000,12000000)
#   --window  the sizes also converted through the window (default: the largest)
#   --runs    runs per program and size, the median reported (default 5)
# The folders default to build/native/bin and build/win/bin, as scripts/build.sh
# makes them. Exits nonzero when a run failed or the dictionaries differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes=1000000,12000000
window_sizes=
runs=5
folders=()
while [ $# -gt 0 ]; do
  case $1 in
    --words) sizes=$2; shift 2 ;;
    --window) window_sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) folders+=("$1"); shift ;;
  esac
done
native=${folders[0]:-$root/build/native/bin}
windows=${folders[1]:-$root/build/win/bin}
dict=/usr/share/rime-data/pinyin_simp.dict.yaml

. "$root/bench/need-package.sh"
need_package "$dict" rime-data-pinyin-simp "its word list"
need_package /usr/bin/time time "the processes' peak memory"

. "$root/bench/wine-session.sh"
mkdir -p "$root/build"
# Not /tmp: a tmpfs there would hold the lists in memory beside the programs.
work=$(mktemp -d -p "$root/build" conversion-bench.XXXXXX)
trap 'bench_wine_end; rm -rf "$work"' EXIT
bench_wine_session "$root"

python3 - "$root" "$work" "$native" "$windows" "$sizes" "${window_sizes:-largest}" "$runs" <<'PY'
import os, shutil, subprocess, sys
root, work, native, windows, sizes, window_sizes, runs = sys.argv[1:8]
sys.path.insert(0, os.path.join(root, "bench"))
import measure

sizes = [int(n) for n in sizes.split(",")]
if window_sizes == "largest":
    window_sizes = [max(sizes)]
elif window_sizes == "none":
    window_sizes = []
else:
    window_sizes = [int(n) for n in window_sizes.split(",")]
runs = int(runs)
wine_run = os.path.join(root, "scripts", "wine-run.sh")
floor = os.path.join(native, "lookup_floor")
window_bench = os.path.join(windows, "window_bench.exe")
status = 0

for size in sizes:
    words = os.path.join(work, "words.txt")
    subprocess.run([sys.executable, os.path.join(root, "bench", "make-word-list.py"), words, "--words", str(size)],
                   check=True, stdout=subprocess.DEVNULL)
    nbytes = os.path.getsize(words)
    # The list, iconv's output and four dictionaries of about 2.4 times the list.
    free = shutil.disk_usage(work).free
    if free < 12 * nbytes:
        sys.exit(f"bench: {free / 2**20:.0f} MiB free under {work}, about {12 * nbytes / 2**20:.0f} MiB needed")
    out = lambda name: os.path.join(work, name)
    log = lambda name: os.path.join(work, name + ".log")

    results = []
    def whole(name, cmd, stdout=os.devnull, dictionary=None):
        r = measure.Result(name)
        r.dictionary = dictionary
        measure.repeat(runs, lambda: measure.whole_process(r, cmd, stdout, log(name)))
        results.append(r)

    whole("iconv -f GBK -t UTF-8", ["iconv", "-f", "GBK", "-t", "UTF-8", words], stdout=out("iconv.txt"))
    if os.path.exists(floor):
        whole("plain lookup", [floor, words, out("floor.dic")], dictionary=out("floor.dic"))
    whole("lorvane-cli, native", [os.path.join(native, "lorvane-cli"), words, out("native.dic")],
          dictionary=out("native.dic"))
    whole("lorvane-cli.exe, Wine",
          [wine_run, os.path.join(windows, "lorvane-cli.exe"), measure.windows_path(words),
           measure.windows_path(out("wine.dic"))], dictionary=out("wine.dic"))
    if size in window_sizes:
        r = measure.Result("Lorvane.exe window, Wine")
        r.dictionary = out("window.dic")
        measure.repeat(runs, lambda: measure.window(r, wine_run, window_bench, words, out("window.dic"),
                                                    log("window")))
        results.append(r)

    print(f"\nbench: {size} words, {nbytes / 1e6:.2f} MB; median of {runs} whole-process runs "
          f"(the window: GO to \"[4/4]\" in Lorvane.exe); peak resident memory of each process")
    print(f"{'':28} {'seconds':>8} {'MB/s':>7} {'words/s':>10} {'x iconv':>8} {'peak MiB':>9}")
    base = results[0].median
    for r in results:
        if r.failure:
            status = 1
            print(f"{r.name:28} FAILED in run {len(r.seconds) + 1} (peak {r.peak_mib:.0f} MiB): {r.failure}")
            continue
        t = r.median
        print(f"{r.name:28} {t:8.3f} {nbytes / 1e6 / t:7.1f} {size / t:10.0f} {t / base:8.1f} {r.peak_mib:9.0f}")

    reference = next(r for r in results if r.name == "lorvane-cli, native")
    checked = [r for r in results if getattr(r, "dictionary", None) and r is not reference]
    written = [r for r in checked if os.path.exists(r.dictionary) and not r.failure]
    if reference.failure or not os.path.exists(reference.dictionary):
        status = 1
        print("bench: no native dictionary to compare with")
    else:
        differ = [r.name for r in written if not measure.same_bytes(reference.dictionary, r.dictionary)]
        missing = [r.name for r in checked if r not in written]
        if differ:
            status = 1
            print("bench: DIFFERENT from the native dictionary: " + ", ".join(differ))
        same = [r.name for r in written if r.name not in differ]
        if same:
            print("bench: byte-identical to the native dictionary: " + ", ".join(same))
        if missing:
            print("bench: not compared (no dictionary): " + ", ".join(missing))
    for name in os.listdir(work):
        os.remove(os.path.join(work, name))
sys.exit(status)
PY
