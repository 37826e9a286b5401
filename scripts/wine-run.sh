#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix with code page 936.
# CTest uses it as the emulator for the Windows build's tests.
set -euo pipefail
. "$(dirname "$0")/env.sh"
export LC_ALL=zh_CN.UTF-8
exec wine "$@"
