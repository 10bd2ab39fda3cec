#!/usr/bin/env bash
# CI stage "cross": Linux on six other processors, cross-built, each proven
# under qemu (32-bit x86 natively): the quick suite, and part 16 of the
# exhaustive check on three of them a commit.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites)
for target in "${cross_targets[@]}"; do
    read -r _ _ triplet _ <<<"$target"
    command -v "$triplet-g++" >/dev/null || missing+=("g++-$triplet")
done
command -v qemu-aarch64 >/dev/null || missing+=(qemu-user)
command -v git >/dev/null || missing+=(git)
install_missing "${missing[@]}"

# Part 16 of the exhaustive check holds the largest candidates, with the most
# divisors. Under emulation it takes 6 to 10 minutes of a core a kernel, too
# long for every target on every commit: 64-bit ARM and 32-bit x86 run it on
# every commit, and each commit runs it on one more target, chosen by its
# hash, so that successive commits cover them all. (The linux stage runs
# every part natively, and the windows stage a second part by the commit.)
commit=$(git rev-parse HEAD)
rotating=(armhf riscv64 ppc64el s390x)
chosen=${rotating[$((16#${commit:0:8} % ${#rotating[@]}))]}
echo "commit $commit: part 16 on arm64, i386 and $chosen (the first 8 hex digits mod ${#rotating[@]})"

for target in "${cross_targets[@]}"; do
    read -r preset _ triplet emulator <<<"$target"
    echo "== $preset: cross-built, two counts and the quick suite"
    start=$SECONDS
    cmake --preset "$preset" -DPRIMEPI_WERROR=ON
    cmake --build --preset "$preset"
    expect_count 4292870130 203185752 run_on "$triplet" "$emulator" "build-$preset/primepi"
    expect_count 1000000000 50847534 run_on "$triplet" "$emulator" "build-$preset/primepi"
    ctest --preset "$preset"
    if [ "$preset" = arm64 ] || [ "$preset" = i386 ] || [ "$preset" = "$chosen" ]; then
        echo "== $preset: part 16 of the exhaustive check, every kernel"
        ctest --test-dir "build-$preset" -j"$jobs" -R '_part_16_of_16$' --no-tests=error --output-on-failure
    fi
    echo "$preset: $((SECONDS - start)) seconds"
done

echo "== the vector instructions of each kernel that the compiler vectorises"
# 64-bit ARM and POWER: the portable kernel, with NEON and with VSX (four
# 32-bit lanes a multiply and a comparison); 32-bit ARM: the NEON kernel.
while read -r objdump build function pattern; do
    tools/check_vectorised.sh "$objdump" "$build/primecount/libprimecount.a" "$function" "$pattern"
done <<'CHECKS'
aarch64-linux-gnu-objdump build-arm64 remove_divisible_portable mul[[:space:]]+v[0-9]+\.4s
aarch64-linux-gnu-objdump build-arm64 remove_divisible_portable cm(gt|hi)[[:space:]]+v[0-9]+\.4s
arm-linux-gnueabihf-objdump build-armhf remove_divisible_neon vmul\.i32[[:space:]]+q
arm-linux-gnueabihf-objdump build-armhf remove_divisible_neon vcgt\.s32[[:space:]]+q
powerpc64le-linux-gnu-objdump build-ppc64el remove_divisible_portable vmuluwm
powerpc64le-linux-gnu-objdump build-ppc64el remove_divisible_portable vcmpgtsw
i686-linux-gnu-objdump build-i386 remove_divisible_avx2 vpmulld.*%ymm
CHECKS

echo "== the choice of kernel: 32-bit ARM with NEON and without, and 32-bit x86 on this processor"
arm_emulator=(qemu-arm -L /usr/arm-linux-gnueabihf -E LD_LIBRARY_PATH=/usr/arm-linux-gnueabihf/lib)
for model_kernel in cortex-a15:neon cortex-a7:neon cortex-r5f:portable; do
    model=${model_kernel%:*} kernel=${model_kernel#*:}
    PRIMEPI_EXPECTED_KERNEL=$kernel "${arm_emulator[@]}" -cpu "$model" build-armhf/tests/primecount_tests \
        --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has
done
i386_kernel=portable
for flag_kernel in sse4_1:sse41 avx2:avx2 avx512f:avx512; do
    if grep -qw "${flag_kernel%:*}" /proc/cpuinfo; then
        i386_kernel=${flag_kernel#*:}
    fi
done
PRIMEPI_EXPECTED_KERNEL=$i386_kernel run_on i686-linux-gnu - build-i386/tests/primecount_tests \
    --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has
