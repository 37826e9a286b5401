#!/usr/bin/env bash
# Installs what building and testing Lorvane needs on Debian 12, and prepares
# the project's own Wine prefix. Safe to run again: it skips what is in place.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/env.sh"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  cmake g++ make pkg-config python3 clang clang-format libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev
  wine wine32:i386 xvfb xauth imagemagick
  locales fonts-wqy-microhei unicode-data
  rime-data-luna-pinyin
  # The engines the dictionaries are tried in (tests/conversion/engines), and the
  # vocabulary of bench/engines-bench.sh.
  librime-dev librime-bin rime-data-pinyin-simp
  libime-bin libime-data libimepinyin-dev libimecore-dev libfcitx5utils-dev libboost-dev
  libgooglepinyin0-dev libpinyin15-dev
  # The sources of the phrase readings (tools/gen_phrases.py).
  rime-data-terra-pinyin rime-essay opencc
  # Its copyright file carries CC-BY-SA-3.0 in full, which NOTICE must hold
  # (tests/release/check-notice.py compares them).
  libglib2.0-0
  # The page (web/): its compiler, and the browser and Node.js of its test.
  emscripten chromium nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The page's test drives Chromium with puppeteer-core, a test-only npm
# package pinned in tests/web/package-lock.json. Node.js from elsewhere may
# bring its own npm; Debian's comes apart.
if ! command -v npm >/dev/null; then
  echo "setup: installing npm"
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends npm >/dev/null
fi
web_tests="$here/tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  echo "setup: installing the page test's npm packages (npm ci)"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi

# Wine takes its ANSI code page from the locale: zh_CN.UTF-8 gives 936.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  as_root sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi

# The project's own prefix, never ~/.wine.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: creating the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  LC_ALL=zh_CN.UTF-8 wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
fi
# Xvfb has no window manager. Left managed, Wine waits up to two seconds for
# one to acknowledge every hidden window (the separator dialog after OK);
# unmanaged, Wine places, frames and focuses its windows itself.
if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  LC_ALL=zh_CN.UTF-8 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi
echo "setup: ready (Wine prefix $WINEPREFIX)"
