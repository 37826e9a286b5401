# shellcheck shell=bash
# Sourced by every script that shows Windows programs: an Xvfb display of
# its own, and one wineserver on it.
#
# xvfb_start: starts Xvfb on a free display number it picks itself and exports
# DISPLAY; xvfb_stop ends it (call it from the script's EXIT trap).
# wine_session_start: one wineserver for what follows, started afresh on this
# display (Wine's desktop keeps the display it started on, so a server left
# from an earlier run would put windows on a display that is gone), with
# Wine's services started up front, where they hold no program's output open.
# Needs scripts/env.sh sourced first.
xvfb_start() {
  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  if ! read -r -t 30 display <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$display"
}

xvfb_stop() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

wine_session_start() {
  LC_ALL=zh_CN.UTF-8 wineserver -k 2>/dev/null || true
  LC_ALL=zh_CN.UTF-8 wineserver -p 60 2>/dev/null || true
  LC_ALL=zh_CN.UTF-8 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
