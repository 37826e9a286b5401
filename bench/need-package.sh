# shellcheck shell=bash
# Sourced by the benchmarks: need_package FILE PACKAGE WHY installs PACKAGE
# from Debian when FILE is missing (the benchmarks' own needs, beyond what
# scripts/setup.sh installs).
need_package() {
  [ -e "$1" ] && return
  echo "$(basename "$0"): installing $2 for $3"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$2" >/dev/null ||
    { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$2" >/dev/null; }
}
