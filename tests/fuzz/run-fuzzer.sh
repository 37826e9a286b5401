#!/usr/bin/env bash
# Runs one fuzz target as a test: run-fuzzer.sh FUZZER FOUND-FOLDER CORPUS
# [libFuzzer options]. What the run finds goes to FOUND-FOLDER, emptied first,
# so that nothing from an earlier run changes this one.
set -euo pipefail
fuzzer=$1 found=$2 corpus=$3
shift 3
rm -rf "$found"
mkdir -p "$found"
exec "$fuzzer" "$@" "$found" "$corpus"
