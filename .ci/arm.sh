#!/usr/bin/env bash
# CI stage "arm": 64-bit ARM, cross-built and run under qemu.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites)
command -v aarch64-linux-gnu-g++ >/dev/null || missing+=(g++-aarch64-linux-gnu)
command -v qemu-aarch64 >/dev/null || missing+=(qemu-user)
command -v git >/dev/null || missing+=(git)
install_missing "${missing[@]}"

echo "== 64-bit ARM: cross-built, NEON in the counter, the suite under emulation"
cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DPRIMEPI_WERROR=ON
cmake --build build-arm64 -j"$jobs"
# The counter's inner loop: multiplies and comparisons of four candidates at once.
tools/check_vectorised.sh aarch64-linux-gnu-objdump build-arm64/primecount/libprimecount.a \
    remove_divisible_portable 'mul[[:space:]]+v[0-9]+\.4s'
tools/check_vectorised.sh aarch64-linux-gnu-objdump build-arm64/primecount/libprimecount.a \
    remove_divisible_portable 'cm(gt|hi)[[:space:]]+v[0-9]+\.4s'
expect_count 4292870130 203185752 "${arm64_emulator[@]}" build-arm64/primepi
expect_count 1000000000 50847534 "${arm64_emulator[@]}" build-arm64/primepi
ctest --test-dir build-arm64 -j"$jobs" -LE exhaustive --no-tests=error --output-on-failure

echo "== 64-bit ARM: two parts of the exhaustive check under emulation"
commit=$(git rev-parse HEAD)
part=$((16#${commit:0:8} % 15 + 1))
echo "commit $commit: part 16, and part $part (the first 8 hex digits mod 15, plus 1)"
ctest --test-dir build-arm64 -j"$jobs" -R "portable_part_(16|$part)_of_16\$" --no-tests=error --output-on-failure
