#!/usr/bin/env bash
# Exploratory fuzzing, longer than the test command's and from a random seed:
# scripts/fuzz.sh [seconds per target] [target...] (default 600, every
# target). New inputs collect in build/fuzz/tests/fuzz/corpus-NAME; copy the
# ones worth keeping, and every crash input (build/fuzz/tests/fuzz/crash-*),
# into tests/fuzz/corpus/NAME, where the test command then runs them first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
out=$root/build/fuzz/tests/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/build/fuzz/bin/fuzz_*; do targets+=("${f##*/fuzz_}"); done
fi
status=0
for name in "${targets[@]}"; do
  corpus=$out/corpus-$name
  mkdir -p "$corpus"
  dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  echo "== fuzz_$name, $seconds s"
  log=$out/fuzz-$name.log
  if "$root/build/fuzz/bin/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/crash-$name-" "${dict[@]}" "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" || true
  else
    status=1
    echo "fuzz_$name found a failure; see $log"
    grep -E 'property broken|ERROR: |SUMMARY' "$log" | head -5 || true
  fi
done
exit $status
