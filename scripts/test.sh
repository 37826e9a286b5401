#!/usr/bin/env bash
# Sets up the machine, builds both targets and runs every test: natively,
# the Windows programs under Wine (and Xvfb for the window and the soak
# test), the native tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (the fault tests included), the library's
# concurrent use and concurrent dictionary writers under ThreadSanitizer, and
# the fuzz targets. The fault tests mount small tmpfs disks, which needs root;
# without it those cases are skipped and say so.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" || exit 1

. "$root/scripts/env.sh"
# One X display for every Windows program of the run: Wine's desktop process
# outlives a single test, and must never be left on a display that is gone.
display_fifo=$(mktemp -u)
mkfifo "$display_fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_fifo" >/dev/null 2>&1 &
xvfb=$!
if ! read -r -t 30 display <"$display_fifo"; then
  echo "test: Xvfb did not start" >&2
  exit 1
fi
rm -f "$display_fifo"
export DISPLAY=":$display" LORVANE_SHARED_DISPLAY=1
# One wineserver for the whole run instead of one per Windows test program,
# started afresh on this display and ended with the run.
LC_ALL=zh_CN.UTF-8 wineserver -k 2>/dev/null || true
LC_ALL=zh_CN.UTF-8 wineserver -p 60 2>/dev/null || true
# Wine's service processes start with the first program and live as long as
# the server: started here, they hold no test's output open after it ends.
LC_ALL=zh_CN.UTF-8 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null; kill "$xvfb" 2>/dev/null' EXIT

status=0
passed=0
failed=0
# run_ctest NAME BUILD-DIR [ctest arguments]: runs and tallies one ctest.
run_ctest() {
  local name=$1 dir=$2
  shift 2
  echo "== tests: $name"
  local log
  log=$(mktemp)
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  local summary
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$summary" ]; then
    local total bad
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  else
    status=1
  fi
  rm -f "$log"
}

# sanitized_build DIR SANITIZERS [targets]: a native build with sanitizers.
sanitized_build() {
  local dir=$1 sanitizers=$2
  shift 2
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVANE_SANITIZE="$sanitizers" \
    -DLORVANE_BUILD_BENCH=OFF >/dev/null &&
    cmake --build "$dir" -j "$jobs" "$@"
}

run_ctest native "$root/build/native"
run_ctest windows "$root/build/win"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
if sanitized_build "$root/build/asan" address,undefined; then
  run_ctest "native, address and undefined-behaviour sanitizers" "$root/build/asan"
else
  echo "the sanitized build failed"; status=1
fi
if sanitized_build "$root/build/tsan" thread --target halvik_threads_test faults_tests; then
  run_ctest "library threads and concurrent writers, thread sanitizer" "$root/build/tsan" -R '^(Threads|Concurrent)\.'
else
  echo "the thread-sanitized build failed"; status=1
fi

# Each fuzz target for a fixed number of runs from a fixed seed, its committed
# corpus first: deterministic for a build (scripts/fuzz.sh explores at random).
if cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DLORVANE_FUZZ=ON -DLORVANE_BUILD_BENCH=OFF >/dev/null &&
  cmake --build "$root/build/fuzz" -j "$jobs" --target fuzzers; then
  run_ctest "fuzz targets" "$root/build/fuzz" -L fuzz
else
  echo "the fuzz build failed"; status=1
fi

echo "all tests: $passed passed, $failed failed"
exit $status
