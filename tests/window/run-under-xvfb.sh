#!/usr/bin/env bash
# Runs a Windows test program under Wine on the display that scripts/test.sh
# shares with the whole run or, run alone, on an Xvfb display of its own: the
# server picks a free display number itself (-displayfd) and is ended, with
# whatever the test left running on it, when the test ends.
# usage: run-under-xvfb.sh program.exe [args...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# scripts/test.sh gives the whole run one display; use it.
if [ -n "${LORVANE_SHARED_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
  exec "$here/scripts/wine-run.sh" "$@"
fi
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$fifo_dir"
}
trap cleanup EXIT
read -r -t 30 display <"$fifo_dir/display" || { echo "run-under-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
"$here/scripts/wine-run.sh" "$@"
