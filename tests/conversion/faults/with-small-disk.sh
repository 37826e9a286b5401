#!/usr/bin/env bash
# with-small-disk.sh COMMAND...: runs COMMAND with a 64 KiB tmpfs mounted for
# it and named in LORVANE_SMALL_DISK, unmounted when COMMAND ends. Mounting
# needs root; without it COMMAND runs without the variable, and the cases
# that need a small disk say that they were skipped.
set -uo pipefail
disk=$(mktemp -d "${TMPDIR:-/tmp}/lorvane-small-disk.XXXXXX")
if mount -t tmpfs -o size=64k,mode=0777 tmpfs "$disk" 2>/dev/null; then
  export LORVANE_SMALL_DISK="$disk"
  trap 'umount -l "$disk"; rmdir "$disk"' EXIT
else
  echo "with-small-disk: cannot mount a tmpfs (not root?); running without a small disk" >&2
  trap 'rmdir "$disk"' EXIT
fi
"$@"
