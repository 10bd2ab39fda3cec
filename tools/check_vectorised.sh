#!/usr/bin/env bash
# Fails unless the disassembly of FUNCTION in the object file or library FILE
# holds an instruction that matches PATTERN (an extended regular expression):
# the check that the compiler still vectorises a kernel written in plain C++,
# which nothing else would notice, since the answers stay the same.
# Usage: tools/check_vectorised.sh OBJDUMP FILE FUNCTION PATTERN
set -euo pipefail
if [ $# -ne 4 ]; then
    echo "usage: $0 OBJDUMP FILE FUNCTION PATTERN" >&2
    exit 2
fi
objdump=$1 file=$2 function=$3 pattern=$4

# The function's instructions: from its label to the blank line that ends it.
body=$("$objdump" -d --no-show-raw-insn -C "$file" | awk -v name="<$function(" '
    index($0, name) && /^[0-9a-f]+ </ { inside = 1; next }
    inside && /^$/ { inside = 0 }
    inside')
if [ -z "$body" ]; then
    echo "$function: not found in $file" >&2
    exit 1
fi
matches=$(grep -cE "$pattern" <<<"$body" || true)
if [ "$matches" -eq 0 ]; then
    echo "$function: no instruction matches '$pattern': not vectorised" >&2
    exit 1
fi
echo "$function: $matches instructions match '$pattern', for example:"
grep -E "$pattern" <<<"$body" | head -n 3
