#!/usr/bin/env bash
# Fails unless every example of the program's report for 1000000000 in the
# README, the docs and the packages' texts shows the time that doc/speed.md
# gives as the one measured figure for it. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

figure=$(sed -n 's/^the packages. texts: \([0-9]*\) ms, the median.*/\1/p' doc/speed.md)
[ -n "$figure" ] || { echo "doc/speed.md gives no figure for 1000000000" >&2 && exit 1; }
mapfile -t examples < <(grep -n 'primepi( 1000000000 ) = 50847534,  Time : ' README.md doc/*.md packaging/*.in)
[ ${#examples[@]} -gt 0 ] || { echo "no example of the report for 1000000000" >&2 && exit 1; }
failures=0
for example in "${examples[@]}"; do
    if [[ "$example" != *"Time : $figure msec"* ]]; then
        echo "$example: not the $figure msec of doc/speed.md" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "every example's time for 1000000000 is the $figure ms of doc/speed.md"
