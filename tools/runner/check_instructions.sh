#!/usr/bin/env bash
# The function FUNCTION of the library LIBRARY, as OBJDUMP disassembles it,
# holds an instruction that matches PATTERN; prints a few that do.
# Usage: check_instructions.sh OBJDUMP LIBRARY FUNCTION PATTERN
set -euo pipefail
objdump=$1 library=$2 function=$3 pattern=$4
"$objdump" -d --no-show-raw-insn -C "$library" >"$library.s"
# The function's instructions: from its label to the blank line.
awk -v label="<$function(" 'index($0, label) && /^[0-9a-f]+ </ { f = 1; next } f && /^$/ { f = 0 } f' \
    "$library.s" >"$library.$function.s"
[ -s "$library.$function.s" ] || { echo "$library: no function $function" && exit 1; }
grep -E -m 3 "$pattern" "$library.$function.s" ||
    { echo "$library: $function has no '$pattern'" && exit 1; }
