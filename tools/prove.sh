#!/usr/bin/env bash
# Adds to the ledger of whole proofs, packaging/proof_ledger.txt: proves
# parts of the exhaustive check of a target, every part or those named (1 to
# 16), through each kernel of its build, under its emulator, and appends
# each kernel's line as its part ends. A part that the ledger already holds
# as passed for the same library bytes is not proven again, so a proof
# stopped part way goes on where it stopped. It is the runner (tools/runner)
# with PRIMEPI_TESTS=whole, which CTest runs two parts at a time; the target
# builds in build-NAME of the repository, or DIR/NAME with --builds DIR, and
# the runner in build-prove-NAME, or DIR/prove-NAME.
# Commit the ledger's new lines: the release reads them (doc/verification.md).
# Usage: tools/prove.sh [--builds DIR] NAME [PART...]
set -euo pipefail
usage="usage: tools/prove.sh [--builds DIR] NAME [PART...]"
repository=$(realpath "$(dirname "$0")/..")
prefix=$repository/build-
if [ "${1:-}" = --builds ]; then
    [ $# -ge 2 ] || { echo "$usage" >&2 && exit 2; }
    prefix=$(realpath -m "$2")/
    shift 2
fi
[ $# -ge 1 ] && [[ $1 != -* ]] || { echo "$usage" >&2 && exit 2; }
name=$1
shift
parts=$(IFS=';' && echo "$*")
"$repository/tools/runner/clean_env.sh" cmake --fresh -S "$repository/tools/runner" -B "${prefix}prove-$name" "-DPRIMEPI_TARGETS=$name" \
    -DPRIMEPI_TESTS=whole "-DPRIMEPI_PARTS=$parts" "-DPRIMEPI_BUILD_PREFIX=$prefix" >/dev/null
"$repository/tools/runner/clean_env.sh" ctest --test-dir "${prefix}prove-$name" -j 2 --no-tests=error --output-on-failure
