#!/usr/bin/env bash
# CI stage "cross": Linux on the other processors of packaging/linux-targets.txt,
# cross-built, each proven under qemu (32-bit x86 natively): its workflow
# preset to the end (the quick suite and its packages), two counts, and part
# 16 of the exhaustive check on some of them a commit, in turns.
source "$(dirname "$0")/common.sh"

mapfile -t presets < <(cross_presets)
mapfile -t missing < <(native_prerequisites; package_prerequisites)
for preset in "${presets[@]}"; do
    triplet=$(linux_target "$preset" triplet)
    command -v "$triplet-g++" >/dev/null || missing+=("g++-$triplet")
done
command -v qemu-aarch64 >/dev/null || missing+=(qemu-user)
command -v git >/dev/null || missing+=(git)
install_missing "${missing[@]}"

# Part 16 of the exhaustive check holds the largest candidates, with the most
# divisors. Under emulation it takes 3 to 11 minutes of a core a kernel, and
# 32-bit x86's four kernels take minutes even natively: too long for every
# target on every commit. So each commit runs one turn of four, chosen by its
# count, and any four successive commits cover every kernel of every target.
# A turn names targets, each with all its kernels, or TARGET/KERNEL for one
# kernel alone. The turns take about as long as each other, so that no
# commit's stage is much longer than another's (doc/verification.md has the
# figures). The linux and windows stages run every part.
turns=("armhf/neon i386" "armhf/portable arm64" "s390x" "riscv64 ppc64el")
for preset in "${presets[@]}"; do
    [[ " ${turns[*]} " == *" $preset"[/\ ]* ]] ||
        { echo "$preset has no turn at part 16 of the exhaustive check: add it to turns" && exit 1; }
done
count=$(git rev-list --count HEAD)
turn=$((count % ${#turns[@]}))
echo "commit $(git rev-parse HEAD), number $count: part 16 on turn $turn (the count mod ${#turns[@]}), ${turns[$turn]}"
# The tests of part 16 that the turn runs on each of its targets. Those
# targets go first: each one's part 16 runs in the background, on the core
# that the next targets' builds and suites leave idle (one kernel under qemu
# keeps one core busy).
declare -A part_16_tests
order=()
for item in ${turns[$turn]}; do
    preset=${item%%/*}
    order+=("$preset")
    if [ "$item" = "$preset" ]; then
        part_16_tests[$preset]='_part_16_of_16$'
    else
        part_16_tests[$preset]="/${item#*/}_part_16_of_16\$"
    fi
done
for preset in "${presets[@]}"; do
    [[ " ${order[*]} " == *" $preset "* ]] || order+=("$preset")
done

echo "== the tests' oracle, sieved once natively rather than by each target under its emulator"
cmake -S . -B build-oracle -DPRIMEPI_WERROR=ON >/dev/null
cmake --build build-oracle -j"$jobs" --target make_prime_oracle
build-oracle/tests/make_prime_oracle build-oracle/prime_oracle.bin

# 32-bit ARM and x86 are configured as on a 64-bit kernel, whose processor
# (uname -m) a native build would take for the target's: the compiler alone
# decides the kernels and the packages' names, which the choice of kernel
# and the packages below prove.
declare -A kernel_of_64_bits=([armhf]=aarch64 [i386]=x86_64)

for preset in "${order[@]}"; do
    echo "== $preset: cross-built, its workflow (the quick suite and packages) and two counts"
    start=$SECONDS
    options=(-DPRIMEPI_WERROR=ON "-DPRIMEPI_PRIME_ORACLE=$PWD/build-oracle/prime_oracle.bin")
    if [ -n "${kernel_of_64_bits[$preset]:-}" ]; then
        echo "$preset: configured as on a 64-bit kernel, which reports ${kernel_of_64_bits[$preset]}"
        options+=("-DCMAKE_SYSTEM_PROCESSOR=${kernel_of_64_bits[$preset]}")
    fi
    cmake --preset "$preset" "${options[@]}"
    cmake --workflow --preset "$preset"
    expect_packages "build-$preset" "$preset"
    expect_count 4292870130 203185752 run_on "$preset" "build-$preset/primepi"
    expect_count 1000000000 50847534 run_on "$preset" "build-$preset/primepi"
    if [ -n "${part_16_tests[$preset]:-}" ]; then
        in_background "$preset-part-16" ctest --test-dir "build-$preset" -j"$jobs" -R "${part_16_tests[$preset]}" \
            --no-tests=error --output-on-failure
    fi
    echo "$preset: $((SECONDS - start)) seconds"
done

echo "== the vector instructions of each kernel that the compiler vectorises"
# 64-bit ARM and POWER: the portable kernel, with NEON and with VSX (four
# 32-bit lanes a multiply and a comparison); 32-bit ARM: the NEON kernel.
while read -r preset function pattern; do
    tools/check_vectorised.sh "$(linux_target "$preset" triplet)-objdump" "build-$preset/primecount/libprimecount.a" \
        "$function" "$pattern"
done <<'CHECKS'
arm64 remove_divisible_portable mul[[:space:]]+v[0-9]+\.4s
arm64 remove_divisible_portable cm(gt|hi)[[:space:]]+v[0-9]+\.4s
armhf remove_divisible_neon vmul\.i32[[:space:]]+q
armhf remove_divisible_neon vcgt\.s32[[:space:]]+q
ppc64el remove_divisible_portable vmuluwm
ppc64el remove_divisible_portable vcmpgtsw
i386 remove_divisible_avx2 vpmulld.*%ymm
CHECKS

echo "== the choice of kernel: 32-bit ARM with NEON and without, and 32-bit x86 on this processor"
for model_kernel in cortex-a15:neon cortex-a7:neon cortex-r5f:portable; do
    model=${model_kernel%:*} kernel=${model_kernel#*:}
    PRIMEPI_EXPECTED_KERNEL=$kernel QEMU_CPU=$model run_on armhf build-armhf/tests/primecount_tests \
        --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has
done
i386_kernel=portable
for flag_kernel in sse4_1:sse41 avx2:avx2 avx512f:avx512; do
    if grep -qw "${flag_kernel%:*}" /proc/cpuinfo; then
        i386_kernel=${flag_kernel#*:}
    fi
done
PRIMEPI_EXPECTED_KERNEL=$i386_kernel run_on i386 build-i386/tests/primecount_tests \
    --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has

echo "== part 16 of the exhaustive check: the log of each background run"
for item in ${turns[$turn]}; do
    finish_background "${item%%/*}-part-16"
done
