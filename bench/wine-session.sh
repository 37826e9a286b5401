# shellcheck shell=bash
# Sourced by the benchmarks that run Windows programs: one Xvfb display and
# one wineserver for the whole benchmark, as scripts/test.sh has for the tests.
#
# The benchmarks run in a Wine prefix of their own by default, so that
# restarting its wineserver on their display disturbs no test or program
# running in the project's prefix; LORVANE_WINEPREFIX names another. The
# prefix is made (or checked) by scripts/setup.sh.
#
# bench_wine_session ROOT starts both; afterwards DISPLAY and the Wine
# variables of scripts/env.sh are set. bench_wine_end ends both (call it from
# the script's EXIT trap).
bench_wine_session() {
  local root=$1
  bench_xvfb=
  export LORVANE_WINEPREFIX="${LORVANE_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lorvane/wine32-bench}"
  "$root/scripts/setup.sh" >/dev/null
  . "$root/scripts/env.sh"
  export LC_ALL=zh_CN.UTF-8

  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  bench_xvfb=$!
  local display
  if ! read -r -t 30 display <"$fifo"; then
    rm -f "$fifo"
    echo "bench: Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$display"
  # Wine's desktop process keeps the display it started on: a server left
  # from an earlier run would put the window on a display that is gone.
  wineserver -k 2>/dev/null || true
  wineserver -p 60 2>/dev/null || true
  # Wine's services start with the first program and outlive it: started
  # here, with nowhere to write, they hold no benchmark's output open, and
  # their start is not timed.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

bench_wine_end() {
  [ -n "${bench_xvfb:-}" ] || return 0
  wineserver -k 2>/dev/null || true
  kill "$bench_xvfb" 2>/dev/null || true
  wait "$bench_xvfb" 2>/dev/null || true
}
