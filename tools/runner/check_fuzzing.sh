#!/usr/bin/env bash
# Each fuzzer of a clang build with the sanitizers, 30 s, from its corpus.
# Usage: check_fuzzing.sh BUILD (from the source)
set -euo pipefail
build=$1
cmake --fresh -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DPRIMEPI_WERROR=ON -DPRIMEPI_FUZZ=ON \
    -DPRIMEPI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2
mkdir -p "$build/corpus/dialogue" "$build/corpus/primepi"
"$build/tests/fuzz/dialogue_fuzz" -max_total_time=30 -print_final_stats=1 "$build/corpus/dialogue" \
    tests/fuzz/corpus/dialogue &
dialogue=$!
"$build/tests/fuzz/primepi_fuzz" -max_total_time=30 -print_final_stats=1 "$build/corpus/primepi"
wait "$dialogue"
