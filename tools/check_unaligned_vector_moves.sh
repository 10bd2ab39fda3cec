#!/usr/bin/env bash
# Fails if the disassembly of the object file or library FILE holds an aligned
# move of a 32- or 64-byte vector (vmovdqa, vmovdqa32, vmovdqa64, vmovaps or
# vmovapd on a ymm or zmm register). GCC for Windows keeps the stack aligned
# to 16 bytes only, so such a move to or from the stack can fault; a Windows
# build has the assembler write every one of them as its unaligned twin.
# Prints how many vector moves it read.
# Usage: tools/check_unaligned_vector_moves.sh OBJDUMP FILE
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 OBJDUMP FILE" >&2
    exit 2
fi
objdump=$1 file=$2

moves=$("$objdump" -d --no-show-raw-insn "$file" | grep -E '[[:space:]]vmov[a-z0-9]*[[:space:]].*%[yz]mm' || true)
aligned=$(grep -E '[[:space:]]vmov(dqa|dqa32|dqa64|aps|apd)[[:space:]]' <<<"$moves" || true)
if [ -n "$aligned" ]; then
    echo "$file: aligned moves of 32- or 64-byte vectors:" >&2
    head -n 5 <<<"$aligned" >&2
    exit 1
fi
echo "$file: $(grep -c . <<<"$moves") moves of 32- or 64-byte vectors, none of them aligned"
