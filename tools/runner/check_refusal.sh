#!/usr/bin/env bash
# COMMAND, a release into the folder REFUSED, stops before it builds
# anything, with status 1 and one line that holds WORDS.
# Usage: check_refusal.sh WORDS REFUSED COMMAND...
set -euo pipefail
words=$1 refused=$2
shift 2
status=0
"$@" 2>"$refused.said" || status=$?
cat "$refused.said"
[ "$status" -eq 1 ] && [ "$(wc -l <"$refused.said")" -eq 1 ] && grep -qF "$words" "$refused.said" && [ ! -e "$refused" ] ||
    { echo "expected status 1, one line with '$words' and no $refused; got status $status" && exit 1; }
