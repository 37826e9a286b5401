#!/usr/bin/env bash
# The main job: set up, build both targets and the release zip, show the
# library answering through Halvik.dll under Wine and Halvik.so natively, then
# unpack the zip as a user would and start Lorvane.exe from it when there is
# a display, or else convert the bundled example word list with the native
# converter and the unpacked lorvane-cli.exe.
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

# What a user downloads, unpacked afresh: the programs below run from it,
# not from the build tree.
zip=$(ls -t "$root"/build/win/Lorvane-*-win32.zip | head -n 1)
unpacked="$root/build/unpacked"
rm -rf "$unpacked"
mkdir -p "$unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$unpacked"
app=$(ls -d "$unpacked"/Lorvane-*-win32)
echo "== $(basename "$zip") unpacked into $app"

if [ -n "${DISPLAY:-}" ]; then
  echo "== Lorvane.exe (close its window to end)"
  # Started in its own folder, as a double click does.
  cd "$app"
  exec "$root/scripts/wine-run.sh" "$app/Lorvane.exe"
fi

out="$root/build/examples"
mkdir -p "$out"
echo "== no display: examples/words.txt converted by lorvane-cli"
"$native/lorvane-cli" "$root/examples/words.txt" "$out/words.dic"
# A Windows program's messages to a pipe are in the ANSI code page, GBK.
"$root/scripts/wine-run.sh" "$app/lorvane-cli.exe" "$root/examples/words.txt" "$out/words-wine.dic" 2>&1 |
  iconv -f GBK -t UTF-8
iconv -f GBK -t UTF-8 "$out/words.dic"
echo
if cmp -s "$out/words.dic" "$out/words-wine.dic"; then
  echo "== the unpacked lorvane-cli.exe under Wine wrote the same bytes ($out/words-wine.dic)"
else
  echo "== the unpacked lorvane-cli.exe under Wine wrote different bytes: see $out" >&2
  exit 1
fi
