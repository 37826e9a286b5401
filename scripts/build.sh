#!/usr/bin/env bash
# Configures and builds the targets of the one CMake tree (CMakePresets.json):
#   build/native  Linux, g++: the portable core, its tests, the converter
#   build/web     WebAssembly through emscripten: the page, build/web/lorvane.html
#   build/win     32-bit Windows through mingw-w64: Lorvane.exe, Halvik.dll,
#                 and the release, build/win/Lorvane-<version>-win32.zip, which
#                 ships the page
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LORVANE_JOBS:-$(nproc)}
cd "$root"
for preset in native web win; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
cmake --build --preset win --target package
