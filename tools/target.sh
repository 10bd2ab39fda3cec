#!/usr/bin/env bash
# Takes targets of packaging/targets.txt through configure, build, tests and
# packages: the runner (tools/runner) for those targets, which CTest runs two
# units at a time. Each builds in build-NAME of the repository, or DIR/NAME
# with --builds DIR; the runner itself in build-runner, or DIR/runner.
# Usage: tools/target.sh [--no-tests | --proof] [--builds DIR] [--out DIR] NAME...|all [-- CMAKE_OPTION...]
#   --no-tests  no tests: the release's builds
#   --proof     also what CI proves of each target on every run (label proof)
#   --out DIR   copy into DIR the files that the release makes of each
#               target, which must be all that its build's packages/ holds
set -euo pipefail
usage="usage: tools/target.sh [--no-tests | --proof] [--builds DIR] [--out DIR] NAME...|all [-- CMAKE_OPTION...]"
repository=$(realpath "$(dirname "$0")/..")
tests=quick prefix=$repository/build- out= names= options=
while [ $# -gt 0 ]; do
    case $1 in
    --no-tests) tests=none ;;
    --proof) tests=proof ;;
    --builds) [ $# -ge 2 ] && prefix=$(realpath -m "$2")/ && shift || { echo "$usage" >&2 && exit 2; } ;;
    --out) [ $# -ge 2 ] && out=$(realpath -m "$2") && shift || { echo "$usage" >&2 && exit 2; } ;;
    --) shift && options=$(IFS=';' && echo "$*") && break ;;
    -*) echo "$usage" >&2 && exit 2 ;;
    *) names+="${names:+;}$1" ;;
    esac
    shift
done
[ -n "$names" ] || { echo "$usage" >&2 && exit 2; }
[ -z "$out" ] || mkdir -p "$out"
"$repository/tools/runner/clean_env.sh" cmake --fresh -S "$repository/tools/runner" -B "${prefix}runner" "-DPRIMEPI_TARGETS=$names" "-DPRIMEPI_TESTS=$tests" \
    "-DPRIMEPI_BUILD_PREFIX=$prefix" "-DPRIMEPI_OUT=$out" "-DPRIMEPI_CMAKE_OPTIONS=$options" >/dev/null
"$repository/tools/runner/clean_env.sh" ctest --test-dir "${prefix}runner" -j 2 --no-tests=error --output-on-failure
