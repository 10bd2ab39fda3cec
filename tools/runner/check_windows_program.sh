#!/usr/bin/env bash
# The Windows program of BUILD: ASLR with high entropy and DEP; DLLs, and
# none but Windows' own; in the counting library, no aligned move of a 32- or
# 64-byte vector, which could fault on the stack that GCC for Windows keeps
# aligned to 16 bytes only.
# Usage: check_windows_program.sh BUILD
set -euo pipefail
build=$1
objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
"$objdump" -p "$build/primepi.exe" >"$build/pe.txt"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -w "$flag" "$build/pe.txt" || { echo "primepi.exe lacks $flag" && exit 1; }
done
grep 'DLL Name' "$build/pe.txt" >"$build/dlls.txt" || { echo "primepi.exe names no DLL" && exit 1; }
cat "$build/dlls.txt"
if grep -viE 'DLL Name: (KERNEL32|msvcrt|ADVAPI32)\.dll$' "$build/dlls.txt"; then
    echo "primepi.exe needs a DLL beyond Windows' own" && exit 1
fi
"$objdump" -d --no-show-raw-insn "$build/primecount/libprimecount.a" >"$build/primecount.s"
grep -q 'vpmulld' "$build/primecount.s" || { echo "no AVX2 code in the disassembly" && exit 1; }
if grep -E '[[:space:]]vmov(dqa|dqa32|dqa64|aps|apd)[[:space:]].*%[yz]mm' "$build/primecount.s"; then
    echo "aligned moves of 32- or 64-byte vectors" && exit 1
fi
