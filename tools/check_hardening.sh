#!/usr/bin/env bash
# Checks with readelf that a Linux build's program, as built and not yet
# stripped, is hardened as Debian builds its own programs, as far as its way
# of linking, LINK (static-pie or static), allows: relocations read-only once
# resolved (RELRO); for static-pie, a position-independent executable, its
# relocations all bound at load time (BIND_NOW); stack canaries in the
# project's own code, the counting library and the dialogue (the C library's
# objects bring the canaries' symbols into any program, so the program
# cannot show them); and that the build's probe, built with the same flags,
# calls a fortified function (tools/hardening_probe.cpp says why the program
# itself cannot show that). Prints the lines that show each.
# Usage: tools/check_hardening.sh BUILD LINK
set -euo pipefail
if [ $# -ne 2 ] || [[ $2 != static && $2 != static-pie ]]; then
    echo "usage: $0 BUILD static|static-pie" >&2
    exit 2
fi
build=$1 link=$2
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

program=$build/primepi
header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
echo "$program, $link:"
show "a RELRO segment" 'GNU_RELRO' "$segments"
if [ "$link" = static-pie ]; then
    show "a position-independent executable" 'Type: +DYN' "$header"
    show "the PIE flag" 'FLAGS_1.*PIE' "$dynamic"
    show "binding at load time" '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' "$dynamic"
else
    show "an executable" 'Type: +EXEC' "$header"
fi
for library in primecount/libprimecount.a app/libprimepi_dialogue.a; do
    echo "$build/$library:"
    show "stack canaries" ' U __stack_chk_fail(_local)?$' "$(nm -A "$build/$library")"
done
echo "$build/tools/hardening_probe:"
show "a fortified call" '__memcpy_chk' "$(readelf --dyn-syms -W "$build/tools/hardening_probe")"
exit "$failed"
