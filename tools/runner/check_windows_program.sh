#!/usr/bin/env bash
# The Windows program of BUILD: ASLR with high entropy and DEP; DLLs, and
# none but Windows' own; in the counting library, no aligned move of a 32- or
# 64-byte vector, which could fault on the stack that GCC for Windows keeps
# aligned to 16 bytes only; clang-tidy on the sources with Windows code, as
# built for Windows, with MinGW-w64's C++ headers.
# Usage: check_windows_program.sh BUILD (from the source)
set -euo pipefail
build=$1
objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/[0-9]*/CMakeCXXCompiler.cmake)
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
headers=()
while read -r folder; do
    headers+=("--extra-arg-before=-isystem$folder")
done < <("$compiler" -E -x c++ -v /dev/null 2>&1 | grep -E '^ /.*/include/c\+\+')
[ ${#headers[@]} -gt 0 ] || { echo "no C++ headers of $compiler" && exit 1; }
clang-tidy -p "$build" --quiet "${headers[@]}" tests/child_process_windows.cpp tests/console_test.cpp app/dialogue.cpp
