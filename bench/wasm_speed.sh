#!/usr/bin/env bash
# The WebAssembly build's speed against the native builds', side by side in
# one run: the native benchmark's slowest_walk_by/{scalar,portable,avx2}, the
# slowest count (n = 4292870130) by the program's own reported time under
# Node.js, and the page's in headless Chromium and Firefox, the first count
# after the page loads and later ones. Medians, in milliseconds, and each
# against the scalar reference. The machine's speed drifts, so quote the
# ratios.
# Usage: bench/wasm_speed.sh BUILD WASM_BUILD [RUNS]
#   BUILD: a native build with the benchmark (-DPRIMEPI_BUILD_BENCHMARKS=ON);
#   WASM_BUILD: a WebAssembly build; the page needs `npm ci --prefix tests/web`.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD WASM_BUILD [RUNS]" >&2
    exit 2
fi
build=$1 wasm_build=$2 runs=${3:-9}
here=$(dirname "$0")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$build/bench/primepi_bench" --benchmark_filter='^slowest_walk_by/(scalar|portable|avx2)$' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); print $1, $3 }' >"$wasm_build/native-speed.txt"
scalar=$(awk '$1 == "slowest_walk_by/scalar" { print $2 }' "$wasm_build/native-speed.txt")

node_ms=$(for _ in $(seq "$runs"); do
    echo 4292870130 | node "$wasm_build/primepi.js" | grep -o 'Time : [0-9]*' | tr -dc '0-9'
    echo
done | median)

printf '%-34s %10s %10s\n' what ms "vs scalar"
while read -r name ms; do
    printf '%-34s %10.1f %10.1f\n' "$name (native)" "$ms" "$(echo "$scalar / $ms" | bc -l)"
done <"$wasm_build/native-speed.txt"
printf '%-34s %10.1f %10.1f\n' "node primepi.js" "$node_ms" "$(echo "$scalar / $node_ms" | bc -l)"
for browser in chromium firefox; do
    node "$here/page_speed.mjs" "$browser" "$wasm_build/web" "$runs" | while read -r when ms _; do
        printf '%-34s %10.1f %10.1f\n' "page in $browser, $when count" "$ms" "$(echo "$scalar / $ms" | bc -l)"
    done
done
