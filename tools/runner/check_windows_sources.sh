#!/usr/bin/env bash
# clang-tidy on the sources with Windows code, as configured for Windows with
# the toolchain file TOOLCHAIN in the folder BUILD, with MinGW-w64's C++
# headers (the native analysis leaves them out).
# Usage: check_windows_sources.sh BUILD TOOLCHAIN (from the source)
set -euo pipefail
build=$1 toolchain=$2
cmake --fresh -S . -B "$build" --toolchain "$toolchain" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/[0-9]*/CMakeCXXCompiler.cmake)
headers=()
while read -r folder; do
    headers+=("--extra-arg-before=-isystem$folder")
done < <("$compiler" -E -x c++ -v /dev/null 2>&1 | grep -E '^ /.*/include/c\+\+')
[ ${#headers[@]} -gt 0 ] || { echo "no C++ headers of $compiler" && exit 1; }
clang-tidy -p "$build" --quiet "${headers[@]}" tests/child_process_windows.cpp tests/console_test.cpp app/dialogue.cpp
echo "the Windows sources analysed, with the headers of $compiler"
