#!/usr/bin/env bash
# The page against the native converter: lists of 1,000,000 words and of
# 97 MB (rime-data-pinyin-simp's words in GBK, repeated, CR LF between
# words), each converted by lorvane-cli (whole process) and by lorvane.html in
# headless Chromium (from the click on the button to the download being
# ready), median of R runs; the page's size and its WebAssembly memory; and a
# SHA-256 comparison of the two dictionaries (bench/web-bench.mjs).
#
# Usage: bench/web-bench.sh [--runs R] [--words N] [--bytes N]
#   defaults: --runs 3 --words 1000000 --bytes 97000000
# Needs build/native/bin/lorvane-cli and build/web/lorvane.html (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3 words=1000000 bytes=97000000
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --words) words=$2; shift 2 ;;
    --bytes) bytes=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "web-bench: unknown argument $1" >&2; exit 2 ;;
  esac
done
. "$root/bench/need-package.sh"
need_package /usr/share/rime-data/pinyin_simp.dict.yaml rime-data-pinyin-simp "its word list"
mkdir -p "$root/build"
# Not /tmp: a tmpfs there would hold the lists in memory beside the browser.
work=$(mktemp -d -p "$root/build" web-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/words" "$work/large"
python3 "$root/bench/make-word-list.py" "$work/words/words.txt" --words "$words" >/dev/null
python3 "$root/bench/make-word-list.py" "$work/large/large.txt" --bytes "$bytes" >/dev/null
node "$root/bench/web-bench.mjs" --runs "$runs" "$work/words/words.txt" "$work/large/large.txt"
