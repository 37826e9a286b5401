#!/usr/bin/env bash
# Regenerates docs/window-main.png, docs/window-menu.png, docs/window-open.png
# and docs/window-dialog.png: Lorvane.exe under Wine on an Xvfb display of its
# own, photographed with ImageMagick's `import -window root` and cut to the
# windows.
# usage: scripts/window-screenshots.sh [Windows build folder]
# (default build/win, as scripts/build.sh makes it)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/win}
. "$here/scripts/env.sh"
export LC_ALL=zh_CN.UTF-8

. "$here/scripts/xvfb.sh"
work=$(mktemp -d)
driver=
cleanup() {
  [ -n "$driver" ] && kill "$driver" 2>/dev/null || true
  xvfb_stop
  wine reg delete 'HKCU\Software\Wine\AppDefaults\Lorvane.exe' /f >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_start
# Xvfb has no window manager: for these pictures Wine draws Lorvane's frame
# and caption itself (for Lorvane.exe only; removed again at the end). Set
# with DISPLAY already set, since the first Wine program starts the desktop.
key='HKCU\Software\Wine\AppDefaults\Lorvane.exe\X11 Driver'
wine reg add "$key" /v Decorated /d N /f >/dev/null 2>&1

wine "$build/bin/window_shots.exe" "$work" &
driver=$!
for shot in main menu open dialog; do
  for _ in $(seq 600); do [ -f "$work/$shot.ready" ] && break; sleep 0.1; done
  [ -f "$work/$shot.ready" ] || { echo "window-screenshots: no $shot window" >&2; exit 1; }
  read -r x y w h <"$work/$shot.ready"
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${w}x${h}+${x}+${y}" +repage "$here/docs/window-$shot.png"
  echo "window-screenshots: wrote docs/window-$shot.png"
  touch "$work/$shot.done"
done
wait "$driver"
driver=
