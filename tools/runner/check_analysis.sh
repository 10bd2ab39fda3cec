#!/usr/bin/env bash
# clang-tidy and cppcheck over the sources, as a clang build with the
# benchmark and the fuzzers configures them in BUILD; the Windows-only
# sources are analysed with the Windows build (check_windows_program.sh).
# Usage: check_analysis.sh BUILD (from the source)
set -euo pipefail
build=$1
cmake --fresh -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DPRIMEPI_BUILD_BENCHMARKS=ON -DPRIMEPI_FUZZ=ON >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' ':!:*_windows.cpp')
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources" && exit 1; }
printf '%s\0' "${sources[@]}" | xargs -0 -n 4 -P 2 clang-tidy -p "$build" --quiet
# The x86 and compiler macros select the configuration that is really built.
cppcheck --project="$build/compile_commands.json" "-i$build" -D__x86_64__ -D__GNUC__ \
    --enable=warning,style,performance,portability --std=c++17 --library=googletest \
    --suppress=missingIncludeSystem --inline-suppr --error-exitcode=1 --quiet
echo "${#sources[@]} sources analysed"
