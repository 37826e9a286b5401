#!/usr/bin/env bash
# The dictionaries of a real vocabulary in the real engines: the words of
# more than one character in rime-data-pinyin-simp's dictionary (about
# 48,000, /usr/share/rime-data/pinyin_simp.dict.yaml), one a line, converted
# by lorvane-cli with each profile and taken into its engine by the probes of
# tests/conversion/engines:
#   Rime          -p rime, deployed by librime (rime_probe)
#   fcitx5        -p fcitx5, compiled by libime_pinyindict, typed in libime
#   Google Pinyin the default format, imported into its user dictionary
#   libpinyin     -p libpinyin, imported into libpinyin's user dictionary as
#                 ibus-libpinyin does, saved, reopened (libpinyin_probe)
# For each engine it prints how many words were imported, how many are
# offered for their own syllables (typed with ' between them, the candidate
# chosen and exactly the word committed), how many are not, and how many were
# left out and why (the converter's summary, the engine's refusals). It also
# counts the words whose per-character syllables differ from pinyin_simp's
# own reading of the word (a polyphonic character read another way).
#
# Usage: bench/engines-bench.sh [--readings char|phrase] [native-bin-folder]
#   The folder defaults to build/native/bin (scripts/build.sh makes it, with
#   the probes). Needs the packages of scripts/setup.sh. Exits nonzero when a
#   step fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case ${1:-} in -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;; esac
readings=char
if [ "${1:-}" = --readings ]; then
  readings=$2
  shift 2
fi
bin=$(cd "${1:-$root/build/native/bin}" && pwd)
for program in lorvane-cli rime_probe libime_probe googlepinyin_probe libpinyin_probe; do
  [ -x "$bin/$program" ] || { echo "engines-bench: $bin/$program is missing (build the native tree)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/engines-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
exec python3 "$root/bench/engines-bench.py" "$bin" "$work" /usr/share/rime-data/pinyin_simp.dict.yaml "$readings"
