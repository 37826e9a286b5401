#!/usr/bin/env bash
# Sets up the machine, builds both targets and runs every test: natively,
# then the Windows programs under Wine (and Xvfb for the window).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" || exit 1

. "$root/scripts/env.sh"
# One wineserver for the whole run instead of one per Windows test program.
LC_ALL=zh_CN.UTF-8 wineserver -p 60 2>/dev/null || true

status=0
passed=0
failed=0
for build in native win; do
  echo "== tests: $build"
  log=$(mktemp)
  ctest --test-dir "$root/build/$build" --output-on-failure -j "$(nproc)" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$summary" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  else
    status=1
  fi
  rm -f "$log"
done
echo "all tests: $passed passed, $failed failed"
exit $status
