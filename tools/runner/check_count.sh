#!/usr/bin/env bash
# Gives N to the program that COMMAND runs, and fails unless its report, its
# last line (less Windows' CR), counts COUNT primes up to N; and unless it
# rejects -1 with status 1.
# Usage: check_count.sh N COUNT COMMAND...
set -euo pipefail
n=$1 count=$2
shift 2
report=$(echo "$n" | "$@" | tail -n 1 | tr -d '\r')
[[ $report == "--> primepi( $n ) = $count,  Time : "*" msec" ]] ||
    { echo "$*: for $n, expected a count of $count, got: $report" && exit 1; }
echo "$*: $report"
status=0
echo -1 | "$@" >/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "$*: for -1, expected status 1, got $status" && exit 1; }
