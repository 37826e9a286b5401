#!/usr/bin/env bash
# Configures and builds both targets of the one CMake tree:
#   build/native  Linux, g++: the portable core, its tests, the converter
#   build/win     32-bit Windows through mingw-w64: Lorvane.exe, Halvik.dll
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LORVANE_JOBS:-$(nproc)}

cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/native" -j "$jobs"
cmake -S "$root" -B "$root/build/win" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
cmake --build "$root/build/win" -j "$jobs"
