#!/usr/bin/env bash
# The slowest count (n = 4292870130) in two builds of the program, by its own
# reported time: A and B in turn, ROUNDS times, each round's ratio taken
# within the round, since this machine's speed drifts. Prints each build's
# median time and the median and range of B's speed as a share of A's (A's
# time over B's). For a build that runs here, natively or through a loader:
# the 32-bit x86 build against the x86-64 one, say.
# Usage: bench/builds_speed.sh ROUNDS 'COMMAND A' 'COMMAND B'
#   e.g. bench/builds_speed.sh 21 build/primepi \
#     '/usr/i686-linux-gnu/lib/ld-linux.so.2 --library-path /usr/i686-linux-gnu/lib build-i386/primepi'
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 ROUNDS 'COMMAND A' 'COMMAND B'" >&2
    exit 2
fi
rounds=$1 a=$2 b=$3

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The milliseconds that COMMAND (words split as the shell splits them) reports.
reported() {
    # shellcheck disable=SC2086
    echo 4292870130 | $1 | grep -o 'Time : [0-9]*' | tr -dc '0-9'
}

rows=$(for _ in $(seq "$rounds"); do
    ms_a=$(reported "$a")
    ms_b=$(reported "$b")
    echo "$ms_a $ms_b $(awk -v a="$ms_a" -v b="$ms_b" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')"
done)
echo "A: $a"
echo "B: $b"
echo "median ms: A $(cut -d' ' -f1 <<<"$rows" | median), B $(cut -d' ' -f2 <<<"$rows" | median)"
echo "B's speed as a share of A's, over $rounds rounds: median $(cut -d' ' -f3 <<<"$rows" | median)," \
    "range $(cut -d' ' -f3 <<<"$rows" | sort -g | head -n 1) to $(cut -d' ' -f3 <<<"$rows" | sort -g | tail -n 1)"
