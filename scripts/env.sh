# Sourced by the project's scripts: where the Wine prefix lives and how Wine
# must run so that the ANSI code page is 936 and nothing asks for Mono/Gecko.
: "${LORVANE_HOME:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export WINEPREFIX="${LORVANE_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lorvane/wine32}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
