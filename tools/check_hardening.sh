#!/usr/bin/env bash
# Checks with readelf that PROGRAM, as built and not yet stripped, is
# hardened as Debian builds its own programs: a position-independent
# executable (static-pie, or dynamic), relocations read-only after all of
# them are bound at load time (full RELRO, BIND_NOW), and stack canaries; and
# that PROBE, built with the same flags, calls a fortified function
# (tools/hardening_probe.cpp says why the program itself cannot show that).
# Prints the lines that show each.
# Usage: tools/check_hardening.sh PROGRAM PROBE
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 PROGRAM PROBE" >&2
    exit 2
fi
program=$1 probe=$2
failed=0

# show DESCRIPTION PATTERN TEXT: prints the lines of TEXT that match PATTERN,
# or says that DESCRIPTION is missing.
show() {
    if grep -E "$2" <<<"$3"; then
        return
    fi
    echo "missing: $1" >&2
    failed=1
}

header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --syms -W "$program")
echo "$program:"
show "a position-independent executable" 'Type: +DYN' "$header"
show "the PIE flag" 'FLAGS_1.*PIE' "$dynamic"
show "a RELRO segment" 'GNU_RELRO' "$segments"
show "binding at load time" '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' "$dynamic"
show "stack canaries" '__stack_chk_fail' "$symbols"
echo "$probe:"
show "a fortified call" '__memcpy_chk' "$(readelf --dyn-syms -W "$probe")"
exit "$failed"
