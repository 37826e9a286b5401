#!/usr/bin/env bash
# Runs a Windows test program under Wine on the display that scripts/test.sh
# shares with the whole run or, run alone, on an Xvfb display of its own,
# ended with whatever the test left running on it when the test ends.
# usage: run-under-xvfb.sh program.exe [args...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# scripts/test.sh gives the whole run one display; use it. A listing of a
# test program's cases shows no window.
if [ -n "${LORVANE_SHARED_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] || [[ " $* " == *" --gtest_list_tests "* ]]; then
  exec "$here/scripts/wine-run.sh" "$@"
fi
. "$here/scripts/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start
"$here/scripts/wine-run.sh" "$@"
