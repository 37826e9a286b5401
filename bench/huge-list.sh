#!/usr/bin/env bash
# Converts one word list larger than a gigabyte (1,100,000,000 bytes unless
# --bytes says otherwise) with lorvane-cli natively, lorvane-cli.exe under
# Wine and Lorvane.exe under Wine through its window
# (tests/window/Bench_win.cpp, from GO to "[4/4]"), prints each one's time
# and peak memory, and compares the Windows programs' dictionaries with the
# native one byte for byte. Not a test: run it by hand, once, for the figures.
#
# The list is the word column of rime-data-pinyin-simp's dictionary, in GBK,
# repeated, CR LF between words. It and the dictionaries (each about 2.4
# times the list) go in a new folder under FOLDER (default build/), which
# must not be a tmpfs, and are removed at the end; a Windows program's
# dictionary is removed once compared, so at most the list and two
# dictionaries are on the disk at once.
#
# The native converter runs with its virtual memory capped (4 GiB, or half the
# memory available at the start when that is less, unless --memory-limit gives
# MiB): a converter that holds the whole list fails with "内存不足" there
# instead of driving a shared machine out of memory. Peak memory is explained in bench/measure.py; Wine
# runs in a prefix of the benchmarks' own (see bench/wine-session.sh).
#
# Usage: bench/huge-list.sh [--bytes N] [--memory-limit MiB] [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bytes=1100000000
limit_mib=$(awk '/^MemAvailable:/ { half = int($2 / 2048); print half < 4096 ? half : 4096 }' /proc/meminfo)
folder=$root/build
while [ $# -gt 0 ]; do
  case $1 in
    --bytes) bytes=$2; shift 2 ;;
    --memory-limit) limit_mib=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) folder=$1; shift ;;
  esac
done
native=$root/build/native/bin
windows=$root/build/win/bin
dict=/usr/share/rime-data/pinyin_simp.dict.yaml
for program in "$native/lorvane-cli" "$windows/lorvane-cli.exe" "$windows/window_bench.exe"; do
  [ -f "$program" ] || { echo "huge-list: $program is not built (scripts/build.sh builds it)" >&2; exit 1; }
done

mkdir -p "$folder"
if [ "$(stat -f -c %T "$folder")" = tmpfs ]; then
  echo "huge-list: $folder is a tmpfs, which would hold the list in memory; name a folder on a disk" >&2
  exit 1
fi
# The list and two dictionaries of 2.4 times its size, and some room.
need=$((bytes * 6 / 1048576 + 1024))
free=$(df -Pm "$folder" | awk 'NR == 2 { print $4 }')
if [ "$free" -lt "$need" ]; then
  echo "huge-list: $free MiB free in $folder, $need MiB needed" >&2
  exit 1
fi

. "$root/bench/need-package.sh"
need_package "$dict" rime-data-pinyin-simp "its word list"
need_package /usr/bin/time time "the processes' peak memory"

. "$root/bench/wine-session.sh"
work=$(mktemp -d -p "$folder" huge-list.XXXXXX)
trap 'bench_wine_end; rm -rf "$work"' EXIT
bench_wine_session "$root"

echo "huge-list: writing the list in $work ($free MiB free)"
python3 "$root/bench/make-word-list.py" "$work/words.txt" --bytes "$bytes"

python3 - "$root" "$work" "$native" "$windows" "$limit_mib" <<'PY'
import os, subprocess, sys
root, work, native, windows, limit_mib = sys.argv[1:6]
sys.path.insert(0, os.path.join(root, "bench"))
import measure

words = os.path.join(work, "words.txt")
nbytes = os.path.getsize(words)
wine_run = os.path.join(root, "scripts", "wine-run.sh")
path = lambda name: os.path.join(work, name)
status = 0

def report(r):
    global status
    if r.failure:
        status = 1
        print(f"{r.name:28} FAILED (peak {r.peak_mib:.0f} MiB): {r.failure}", flush=True)
    else:
        t = r.seconds[0]
        print(f"{r.name:28} {t:8.1f} s {nbytes / 1e6 / t:7.1f} MB/s   peak {r.peak_mib:6.0f} MiB", flush=True)

def compare(r, dictionary):
    global status
    if r.failure or not os.path.exists(dictionary):
        return
    if not os.path.exists(path("native.dic")):
        print(f"{'':28} not compared: no native dictionary")
    elif measure.same_bytes(path("native.dic"), dictionary):
        print(f"{'':28} byte-identical to the native dictionary ({os.path.getsize(dictionary)} bytes)")
    else:
        status = 1
        print(f"{'':28} DIFFERENT from the native dictionary:", flush=True)
        subprocess.run(["cmp", path("native.dic"), dictionary])
    os.remove(dictionary)

print(f"huge-list: {nbytes} bytes; one run each; peak resident memory of each process")
native_run = measure.Result("lorvane-cli, native")
measure.whole_process(native_run, [os.path.join(native, "lorvane-cli"), words, path("native.dic")], os.devnull,
                      path("native.log"), address_space=int(limit_mib) << 20)
report(native_run)
if native_run.failure:
    print(f"{'':28} (its virtual memory was capped at {limit_mib} MiB)")

cli = measure.Result("lorvane-cli.exe, Wine")
measure.whole_process(cli, [wine_run, os.path.join(windows, "lorvane-cli.exe"), measure.windows_path(words),
                            measure.windows_path(path("wine.dic"))], os.devnull, path("wine.log"))
report(cli)
compare(cli, path("wine.dic"))

window = measure.Result("Lorvane.exe window, Wine")
measure.window(window, wine_run, os.path.join(windows, "window_bench.exe"), words, path("window.dic"),
               path("window.log"))
report(window)
compare(window, path("window.dic"))
sys.exit(status)
PY
