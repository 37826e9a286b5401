#!/usr/bin/env bash
# The main job: set up, build both targets, then show the library answering
# through Halvik.dll under Wine and through the native Halvik.so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null

echo "== Halvik.dll under Wine"
"$root/scripts/wine-run.sh" "$root/build/win/bin/halvik-demo.exe"
echo "== Halvik.so natively"
"$root/build/native/bin/halvik-demo"
