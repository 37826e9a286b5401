#!/usr/bin/env bash
# Longer fuzzing than the test command's: scripts/fuzz.sh [seconds per target]
# (default 600). New inputs go to build/fuzz/tests/fuzz/corpus-NAME; copy the
# ones worth keeping, and every crash input, into tests/fuzz/corpus/NAME.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DLORVANE_FUZZ=ON -DLORVANE_BUILD_BENCH=OFF -DLORVANE_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$root/build/fuzz" -j "$(nproc)" --target fuzzers
ctest --test-dir "$root/build/fuzz" -L fuzz --output-on-failure --timeout $((seconds + 120))
