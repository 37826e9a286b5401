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
  export LORVANE_WINEPREFIX="${LORVANE_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lorvane/wine32-bench}"
  "$root/scripts/setup.sh" >/dev/null
  . "$root/scripts/env.sh"
  export LC_ALL=zh_CN.UTF-8

  . "$root/scripts/xvfb.sh"
  xvfb_start || return 1
  wine_session_start
}

bench_wine_end() {
  [ -n "${xvfb_pid:-}" ] || return 0
  wineserver -k 2>/dev/null || true
  xvfb_stop
}
