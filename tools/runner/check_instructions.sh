#!/usr/bin/env bash
# The function FUNCTION of the library LIBRARY, as OBJDUMP disassembles it,
# holds an instruction that matches PATTERN; prints a few that do.
# Usage: check_instructions.sh OBJDUMP LIBRARY FUNCTION PATTERN
set -euo pipefail
objdump=$1 library=$2 function=$3 pattern=$4
# In a scratch file of its own: two checks of one library run at once.
instructions=$(mktemp)
trap 'rm -f "$instructions"' EXIT
# The function's instructions: from its label to the blank line.
"$objdump" -d --no-show-raw-insn -C "$library" |
    awk -v label="<$function(" 'index($0, label) && /^[0-9a-f]+ </ { f = 1; next } f && /^$/ { f = 0 } f' >"$instructions"
[ -s "$instructions" ] || { echo "$library: no function $function" && exit 1; }
grep -E -m 3 "$pattern" "$instructions" ||
    { echo "$library: $function has no '$pattern'" && exit 1; }
