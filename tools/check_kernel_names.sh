#!/usr/bin/env bash
# Fails unless every kernel or vector instruction set that the user's texts
# name is one that the kernel table knows, so that no text names a kernel the
# program no longer has. The texts: README.md, doc/*.md, the manual page and
# the packages' texts (packaging/*.in, the Windows zip's README.txt among
# them); CHANGELOG.md is history, and is left as it was written.
#
# A kernel, as the tests, the benchmark and the checks call it
# (slowest_walk_by/NAME, less scalar, the benchmark's reference;
# PRIMEPI_EXPECTED_KERNEL=NAME; NAME_part_), must be a row of
# primecount/src/kernels/kernel_table.hpp. An instruction set named as a word
# (SSE2, SSE4.1, AVX2, AVX-512, NEON, SVE, VSX, SIMD128) must be a row, or an
# instruction set that the table's header names: the baselines that the
# portable kernel is compiled for. Names are compared in lower case without
# - and . (AVX-512 is avx512, SSE4.1 is sse41). Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

table=primecount/src/kernels/kernel_table.hpp
instruction_sets='SSE[0-9.]*[0-9]|AVX(-?512|2)|NEON|SVE2?|VSX|SIMD128'
normalise() {
    tr '[:upper:]' '[:lower:]' | tr -d '.-'
}

rows=$(sed -n 's/.*batch_kernel{"\([^"]*\)".*/\1/p' "$table")
if ! grep -qx portable <<<"$rows"; then
    echo "$table: no kernel rows found" >&2
    exit 1
fi
known_sets=$(printf '%s\n' "$rows" "$(grep -oiwE "$instruction_sets" "$table" | normalise)" | sort -u)

failures=0
# check TEXT KNOWN: each LINE:NAME on standard input names one of KNOWN.
check() {
    local line name
    while IFS=: read -r line name; do
        if ! grep -qxF "$(normalise <<<"$name")" <<<"$2"; then
            echo "$1:$line: names $name, which the kernel table does not know" >&2
            failures=$((failures + 1))
        fi
    done
}

for text in README.md doc/*.md app/primepi.1.in packaging/*.in; do
    check "$text" "$known_sets" < <(grep -noiwE "$instruction_sets" "$text" || true)
    check "$text" "$rows" < <(
        grep -noE 'slowest_walk_by/[a-z0-9]+|PRIMEPI_EXPECTED_KERNEL=[a-z0-9]+' "$text" |
            sed 's|slowest_walk_by/||; s|PRIMEPI_EXPECTED_KERNEL=||' | grep -v ':scalar$' || true
        grep -noE '\b[a-z0-9]+_part_' "$text" | sed 's/_part_$//' || true
    )
done

if [ "$failures" -ne 0 ]; then
    echo "$failures names of kernels that the kernel table does not know" >&2
    exit 1
fi
echo "every kernel that the docs and the packages' texts name is in $table"
