#!/usr/bin/env bash
# CI stage "linux": the native build, checked every way that needs no other
# platform.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites; package_prerequisites)
command -v objdump >/dev/null || missing+=(binutils)
command -v clang++ >/dev/null || missing+=(clang)
command -v clang-tidy >/dev/null || missing+=(clang-tidy)
command -v clang-format >/dev/null || missing+=(clang-format)
command -v cppcheck >/dev/null || missing+=(cppcheck)
command -v valgrind >/dev/null || missing+=(valgrind)
command -v groff >/dev/null || missing+=(groff-base)
command -v qemu-x86_64 >/dev/null || missing+=(qemu-user)
[ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || missing+=(libclang-rt-dev)
install_missing "${missing[@]}"

echo "== the C++ formatted as .clang-format says; the docs' links and paths, and the kernels they name; the presets made from the table of Linux targets"
git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror
tools/check_doc_links.sh
tools/check_kernel_names.sh
tools/check_example_times.sh
cmake -P tools/make_presets.cmake
git diff --exit-code -- cmake/linux-cross-presets.json ||
    { echo "cmake/linux-cross-presets.json is not what packaging/linux-targets.txt makes: run cmake -P tools/make_presets.cmake" && exit 1; }

echo "== static analysis: clang-tidy and cppcheck"
CXX=clang++ cmake -S . -B build-analysis -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DPRIMEPI_BUILD_BENCHMARKS=ON -DPRIMEPI_FUZZ=ON >/dev/null
# The Windows-only sources are analysed with the Windows build.
git ls-files -z '*.cpp' ':!:*_windows.cpp' | xargs -0 -n 4 -P "$jobs" clang-tidy -p build-analysis --quiet
# The x86 and compiler macros select the configuration that is really built.
cppcheck --project=build-analysis/compile_commands.json -ibuild-analysis -D__x86_64__ -D__GNUC__ \
    --enable=warning,style,performance,portability --std=c++17 --library=googletest \
    --suppress=missingIncludeSystem --inline-suppr --error-exitcode=1 --quiet

echo "== clang++ with the sanitizers: the quick suite"
CXX=clang++ cmake -S . -B build-sanitize -DPRIMEPI_WERROR=ON -DPRIMEPI_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize -j"$jobs" -LE exhaustive --output-on-failure

echo "== the portable kernel alone: the run-time choice of kernels compiled out"
cmake -S . -B build-portable -DPRIMEPI_WERROR=ON -DPRIMEPI_X86_KERNELS=OFF
cmake --build build-portable -j"$jobs"
ctest --test-dir build-portable -j"$jobs" -LE exhaustive --output-on-failure

echo "== Release with g++ and the benchmark: the README's test command"
cmake -S . -B build -DPRIMEPI_WERROR=ON -DPRIMEPI_BUILD_BENCHMARKS=ON
cmake -S . -B build && cmake --build build -j2 && ctest --test-dir build -j2 -LE exhaustive --no-tests=error --output-on-failure

echo "== the native preset's workflow to its end: the quick suite again, and the packages"
cmake --workflow --preset native
expect_packages build native

echo "== every candidate below 2^32 through every kernel, in the background while the checks below run"
in_background exhaustive ctest --test-dir build -j"$jobs" -L exhaustive --output-on-failure

echo "== the run-time choice of kernel on older x86 processors, emulated by qemu"
# This machine has every kernel's instructions; these models lack AVX-512,
# AVX2 as well, or SSE4.1 too. The program must count right without an illegal
# instruction, and the counter must choose the fastest kernel that the model
# has.
for model_kernel in Haswell:avx2 Nehalem:sse41 Conroe:portable; do
    model=${model_kernel%:*} kernel=${model_kernel#*:}
    expect_count 4292870130 203185752 qemu-x86_64 -cpu "$model" build/primepi
    PRIMEPI_EXPECTED_KERNEL=$kernel qemu-x86_64 -cpu "$model" build/tests/primecount_tests \
        --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has 2>&1 | grep -v "^qemu-x86_64: warning"
done
# qemu emulates no AVX-512: where this processor has it, the counter must
# choose that kernel here.
if grep -qw avx512f /proc/cpuinfo; then
    PRIMEPI_EXPECTED_KERNEL=avx512 build/tests/primecount_tests \
        --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has
fi

echo "== the portable kernel is vectorised, for the baseline, SSE4.1 and AVX2"
tools/check_vectorised.sh objdump build/primecount/libprimecount.a remove_divisible_portable 'pmuludq.*%xmm'
tools/check_vectorised.sh objdump build/primecount/libprimecount.a remove_divisible_sse41 'pmulld.*%xmm'
tools/check_vectorised.sh objdump build/primecount/libprimecount.a remove_divisible_avx2 'vpmulld.*%ymm'

echo "== without GoogleTest: the program alone, and the README's test command fails"
mkdir -p build-no-gtest
cmake -S . -B build-no-gtest -DPRIMEPI_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1 | tee build-no-gtest/configure.log
grep -q "^GoogleTest not found: building without the tests" build-no-gtest/configure.log
cmake --build build-no-gtest -j"$jobs" --target primepi
if ctest --test-dir build-no-gtest -LE exhaustive --no-tests=error; then
    echo "ctest passed with no tests built" && exit 1
fi

echo "== valgrind memcheck on one run"
echo 1000 | valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all ./build/primepi
echo

echo "== fuzzing, 30 seconds a target, the two side by side"
CXX=clang++ cmake -S . -B build-fuzz -DPRIMEPI_WERROR=ON -DPRIMEPI_FUZZ=ON -DPRIMEPI_BUILD_TESTS=OFF
cmake --build build-fuzz -j"$jobs"
mkdir -p build-fuzz/corpus/dialogue build-fuzz/corpus/primepi
in_background dialogue-fuzz build-fuzz/tests/fuzz/dialogue_fuzz -max_total_time=30 -print_final_stats=1 \
    build-fuzz/corpus/dialogue tests/fuzz/corpus/dialogue
build-fuzz/tests/fuzz/primepi_fuzz -max_total_time=30 -print_final_stats=1 build-fuzz/corpus/primepi
finish_background dialogue-fuzz

echo "== every candidate below 2^32 through every kernel: the run in the background"
finish_background exhaustive
