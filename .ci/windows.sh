#!/usr/bin/env bash
# CI stage "windows": 64-bit Windows, cross-built with MinGW-w64 and run under
# Wine.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null && [ -e /usr/lib/wine/wine64 ] || missing+=(wine wine64)
command -v clang-tidy >/dev/null || missing+=(clang-tidy)
install_missing "${missing[@]}"

echo "== 64-bit Windows: cross-built with MinGW-w64, the suite and the program under Wine"
export WINEDEBUG=-all
# Wine makes its prefix on first use, which can outlast the tests' discovery
# time-out: make it before the build.
wineboot --init && wineserver -w
# The preset's workflow to its end: the build, the quick suite and the zip.
cmake --preset win64 -DPRIMEPI_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --workflow --preset win64
# clang-tidy on the sources with Windows code, as built for Windows: clang
# finds MinGW-w64's C headers by itself, and is shown its C++ ones.
mingw_cxx_headers=()
while read -r folder; do
    mingw_cxx_headers+=("--extra-arg-before=-isystem$folder")
done < <(x86_64-w64-mingw32-g++-posix -E -x c++ -v /dev/null 2>&1 | grep -E '^ /.*/include/c\+\+')
clang-tidy -p build-win64 --quiet "${mingw_cxx_headers[@]}" \
    tests/child_process_windows.cpp tests/console_test.cpp app/dialogue.cpp
# The report and the rejection, byte for byte, with Windows' line ends.
prompt='Input a positive integer (0 - 4294967295) : '
echo 1000 | wine build-win64/primepi.exe >build-win64/report.txt
od -c build-win64/report.txt
ms=$(grep -ao 'Time : [0-9]* msec' build-win64/report.txt | tr -dc 0-9)
printf '%sworking...\r\n\r\n--> primepi( 1000 ) = 168,  Time : %s msec\r\n' "$prompt" "$ms" |
    cmp - build-win64/report.txt
status=0
echo -1 | wine build-win64/primepi.exe >build-win64/rejection.txt || status=$?
[ "$status" -eq 1 ]
printf '%sInvalid number! Range: 0 <= n <= 4294967295\r\n' "$prompt" | cmp - build-win64/rejection.txt
# ASLR with high entropy and DEP; no DLL but Windows' own.
x86_64-w64-mingw32-objdump -p build-win64/primepi.exe >build-win64/pe.txt
grep -E 'DllCharacteristics|DYNAMIC_BASE|HIGH_ENTROPY_VA|NX_COMPAT|DLL Name' build-win64/pe.txt
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" build-win64/pe.txt || { echo "primepi.exe lacks $flag" && exit 1; }
done
if grep 'DLL Name' build-win64/pe.txt | grep -viE 'DLL Name: (KERNEL32|msvcrt|ADVAPI32)\.dll$'; then
    echo "primepi.exe needs a DLL beyond Windows' own" && exit 1
fi
tools/check_unaligned_vector_moves.sh x86_64-w64-mingw32-objdump build-win64/primecount/libprimecount.a
if grep -qw avx512f /proc/cpuinfo; then
    PRIMEPI_EXPECTED_KERNEL=avx512 wine build-win64/tests/primecount_tests.exe \
        --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has
fi

echo "== 64-bit Windows: every candidate below 2^32 through every kernel, under Wine"
ctest --test-dir build-win64 -j"$jobs" -L exhaustive --no-tests=error --output-on-failure
