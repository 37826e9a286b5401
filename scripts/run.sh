#!/usr/bin/env bash
# The main job: set up, build both targets, show the library answering through
# Halvik.dll under Wine and Halvik.so natively, then start Lorvane.exe when
# there is a display, or else convert the bundled example word list with the
# command-line converter.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
win="$root/build/win/bin"
native="$root/build/native/bin"

echo "== Halvik.dll under Wine"
"$root/scripts/wine-run.sh" "$win/halvik-demo.exe"
echo "== Halvik.so natively"
"$native/halvik-demo"

if [ -n "${DISPLAY:-}" ]; then
  echo "== Lorvane.exe (close its window to end)"
  exec "$root/scripts/wine-run.sh" "$win/Lorvane.exe"
fi

out="$root/build/examples"
mkdir -p "$out"
echo "== no display: examples/words.txt converted by lorvane-cli"
"$native/lorvane-cli" "$root/examples/words.txt" "$out/words.dic"
# A Windows program's messages to a pipe are in the ANSI code page, GBK.
"$root/scripts/wine-run.sh" "$win/lorvane-cli.exe" "$root/examples/words.txt" "$out/words-wine.dic" 2>&1 |
  iconv -f GBK -t UTF-8
iconv -f GBK -t UTF-8 "$out/words.dic"
echo
if cmp -s "$out/words.dic" "$out/words-wine.dic"; then
  echo "== the Windows converter under Wine wrote the same bytes ($out/words-wine.dic)"
else
  echo "== the Windows converter under Wine wrote different bytes: see $out" >&2
  exit 1
fi
