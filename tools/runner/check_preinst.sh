#!/usr/bin/env bash
# The Debian package DEB's check before it installs, run as dpkg runs it on
# each processor, as uname names it: it refuses those that match the shell
# pattern REFUSED, naming SERVED_BY, the file that serves them, and lets the
# others install.
# Usage: check_preinst.sh DEB REFUSED SERVED_BY MACHINE...
set -euo pipefail
deb=$1 refused=$2 served_by=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --control "$deb" "$work/control"
mkdir "$work/bin"
refusals=0
for machine in "$@"; do
    printf '#!/bin/sh\necho %s\n' "$machine" >"$work/bin/uname" && chmod +x "$work/bin/uname"
    status=0
    PATH=$work/bin:$PATH "$work/control/preinst" install 2>"$work/said" || status=$?
    cat "$work/said"
    # shellcheck disable=SC2254 # the pattern is the table's
    case $machine in
    $refused) [ "$status" = 1 ] && grep -qF "$served_by" "$work/said" && refusals=$((refusals + 1)) ;;
    *) [ "$status" = 0 ] && [ ! -s "$work/said" ] ;;
    esac || { echo "the preinst of $deb on $machine: status $status" && exit 1; }
done
[ "$refusals" -gt 0 ] || { echo "no machine of '$*' matches $refused" && exit 1; }
echo "$deb: refuses $refused, of $*"
