#!/usr/bin/env bash
# The WebAssembly build's speed against the native builds', side by side: the
# native benchmark's slowest_walk_by/{scalar,portable,avx2}, the slowest count
# (n = 4292870130) by the program's own reported time under Node.js, and the
# page's in headless Chromium and Firefox and in WebKit (under xvfb-run), the
# first count after the page loads and later ones, of 1000 and of the
# slowest. This machine's speed drifts, so each round measures
# them all in turn and takes each against that round's scalar reference; the
# table gives, over the rounds, the median time and the median and range of
# the ratios.
# Usage: bench/wasm_speed.sh BUILD WASM_BUILD [ROUNDS]
#   BUILD: a native build with the benchmark (-DPRIMEPI_BUILD_BENCHMARKS=ON);
#   WASM_BUILD: a WebAssembly build; the page needs `npm ci --prefix tests/web`.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD WASM_BUILD [ROUNDS]" >&2
    exit 2
fi
build=$1 wasm_build=$2 rounds=${3:-5}
here=$(dirname "$0")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Each round's figures, one "NAME MS" line each, the round's scalar first.
for _ in $(seq "$rounds"); do
    "$build/bench/primepi_bench" --benchmark_filter='^slowest_walk_by/(scalar|portable|avx2)$' \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"slowest_walk_by/ { gsub(/"/, "", $1); print $1 " (native)", $3 }'
    for _ in 1 2 3 4 5; do
        echo 4292870130 | node "$wasm_build/primepi.js" | grep -o 'Time : [0-9]*' | tr -dc '0-9'
        echo
    done | median | sed 's/^/node primepi.js /'
    for browser in chromium firefox webkit; do
        x_server=()
        [ "$browser" != webkit ] || x_server=(xvfb-run -a)
        "${x_server[@]}" node "$here/page_speed.mjs" "$browser" "$wasm_build/web" 5 |
            awk -v b="$browser" '{ print "page in " b ", " $1 " count of " $2, $3 }'
    done
done | awk '
    /scalar/ { scalar = $NF }
    { name = $0; sub(/ [^ ]+$/, "", name); if (!(name in seen)) { seen[name] = 1; order[++n] = name }
      print name "\t" $NF "\t" ($NF > 0 ? scalar / $NF : "-") }' >"$wasm_build/wasm-speed.tsv"

printf '%-44s %8s %10s %14s\n' what ms "vs scalar" range
pages=()
for browser in chromium firefox webkit; do
    for n in 1000 4292870130; do
        pages+=("page in $browser, first count of $n" "page in $browser, later count of $n")
    done
done
for name in "slowest_walk_by/scalar (native)" "slowest_walk_by/portable (native)" "slowest_walk_by/avx2 (native)" \
    "node primepi.js" "${pages[@]}"; do
    ms=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$wasm_build/wasm-speed.tsv" | median)
    ratios=$(awk -F'\t' -v n="$name" '$1 == n { print $3 }' "$wasm_build/wasm-speed.tsv" | sort -n)
    if grep -q -- - <<<"$ratios"; then
        # A count within a millisecond has no ratio.
        printf '%-44s %8.1f %10s\n' "$name" "$ms" -
    else
        printf '%-44s %8.1f %10.1f %6.1f - %5.1f\n' "$name" "$ms" "$(median <<<"$ratios")" \
            "$(head -n 1 <<<"$ratios")" "$(tail -n 1 <<<"$ratios")"
    fi
done
