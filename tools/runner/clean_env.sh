#!/usr/bin/env bash
# Runs COMMAND with nothing of the caller's environment but its PATH, HOME
# and TMPDIR, the number of build jobs, and a library that it preloads into
# every program (faketime's, which CI uses to show that the clock does not
# reach the bytes): no compiler, flags, build type, generator or toolchain
# file of the caller's. Files are made readable by all, and the tools'
# messages and the order of file names are the C locale's. Every unit of the
# runner, and the runner itself, runs so.
# Usage: clean_env.sh COMMAND...
set -euo pipefail
kept=(LC_ALL=C.UTF-8)
for name in PATH HOME TMPDIR CMAKE_BUILD_PARALLEL_LEVEL LD_PRELOAD FAKETIME FAKETIME_SHARED; do
    [ -z "${!name+set}" ] || kept+=("$name=${!name}")
done
umask 022
exec env -i "${kept[@]}" "$@"
