#!/usr/bin/env bash
# Sets up the machine, builds every target and runs every test: natively,
# the page (lorvane.html) in headless Chromium against the native converter,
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
# One X display and one wineserver for every Windows program of the run:
# Wine's desktop process outlives a single test, and must never be left on a
# display that is gone.
. "$root/scripts/xvfb.sh"
xvfb_start || exit 1
export LORVANE_SHARED_DISPLAY=1
wine_session_start
trap 'wineserver -k 2>/dev/null; xvfb_stop' EXIT

status=0
passed=0
failed=0
skipped=0
# run_ctest NAME PRESET: runs one preset's tests. Its status is CTest's exit
# status; the tally comes from CTest's JUnit report, where a test that could
# not start is "notrun" like a skipped one, but only a skip says SKIP_.
run_ctest() {
  local name=$1 preset=$2
  echo "== tests: $name"
  local report counts ok bad skip
  report=$(mktemp --suffix=.xml)
  (cd "$root" && ctest --preset "$preset" -j "$jobs" --no-tests=error --output-junit "$report") || status=1
  if counts=$(python3 - "$report" <<'PY'
import sys
import xml.etree.ElementTree as ET
ok = bad = skip = 0
for case in ET.parse(sys.argv[1]).iter("testcase"):
    state, why = case.get("status"), case.find("skipped")
    if state == "run":
        ok += 1
    elif state == "notrun" and why is not None and why.get("message", "").startswith("SKIP_"):
        skip += 1
    elif state != "disabled":
        bad += 1
print(ok, bad, skip)
PY
  ); then
    read -r ok bad skip <<<"$counts"
    passed=$((passed + ok))
    failed=$((failed + bad))
    skipped=$((skipped + skip))
  else
    echo "no test report from CTest for $name"
    status=1
  fi
  rm -f "$report"
}

# build PRESET: configures and builds one preset.
build() {
  (cd "$root" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs")
}

run_ctest native native
run_ctest "the page in headless Chromium" web
run_ctest windows win

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
if build asan; then
  run_ctest "native, address and undefined-behaviour sanitizers" asan
else
  echo "the sanitized build failed"; status=1
fi
if build tsan; then
  run_ctest "library threads and concurrent writers, thread sanitizer" tsan
else
  echo "the thread-sanitized build failed"; status=1
fi

# Each fuzz target for a fixed number of runs from a fixed seed, its committed
# corpus first: deterministic for a build (scripts/fuzz.sh explores at random).
if build fuzz; then
  run_ctest "fuzz targets" fuzz
else
  echo "the fuzz build failed"; status=1
fi

[ "$skipped" -eq 0 ] || echo "($skipped skipped, counted in neither)"
echo "all tests: $passed passed, $failed failed"
exit $status
