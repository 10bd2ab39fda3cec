// The kernels of the batch counter, in one table: each removes from a batch
// the candidates that a prime of some divisor groups divides, and they all
// give the same answers. A new kernel takes: its row and its declaration
// here, under the macro below that says which builds have it; a file of its
// own, kernels/NAME.cpp, compiled under the same macro, whose first lines say
// what CI checks of it (its vector instructions, its processor's flag); and
// its line in primecount/CMakeLists.txt. The tests, the exhaustive check and
// the benchmark take it from the table.
#pragma once

// Which kernels a build has follows from what the compiler makes code for,
// as its predefined macros say, never from the machine that builds: the x86
// kernels for x86-64 and 32-bit x86, with a compiler whose target attributes
// compile them (unless the CMake option PRIMEPI_X86_KERNELS is off, which
// defines PRIMEPI_WITHOUT_X86_KERNELS); the NEON kernel for 32-bit ARM, with
// GCC, on Linux, whose kernel says whether the processor has NEON, where the
// floating-point registers may be used at all: a soft-float build (Debian's
// armel) keeps to the processors that have none, with the portable kernel.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(PRIMEPI_WITHOUT_X86_KERNELS)
#define PRIMEPI_X86_KERNELS
#endif
#if defined(__arm__) && !defined(__SOFTFP__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
#define PRIMEPI_ARM_NEON_KERNEL
#endif

#include <array>
#include <cstddef>
#include <cstdint>

#ifdef PRIMEPI_ARM_NEON_KERNEL
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

// remove_divisible_*(candidates, size, first_group, last_group): keeps, in
// order, at the front of candidates[0, size), those that no prime of the
// groups first_group ... last_group - 1 divides; returns how many it kept.
// size <= batch_capacity; last_group <= prime_group_count.
using remove_divisible_function = std::size_t (*)(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                                  std::size_t last_group) noexcept;

// One way of testing a batch: its name, as the tests and the benchmark print
// it; its function; and whether this processor can run that function.
struct batch_kernel {
    const char* name;
    remove_divisible_function remove_divisible;
    bool (*processor_has_it)() noexcept;
};

// portable.hpp's plain C++, compiled for the processor's baseline: SSE2 on
// x86-64, NEON on 64-bit ARM, SIMD128 in WebAssembly, VSX on 64-bit POWER,
// and scalar code where the baseline has no vectors of integers (32-bit x86
// and ARM, RISC-V, IBM Z).
std::size_t remove_divisible_portable(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                      std::size_t last_group) noexcept;

#ifdef PRIMEPI_X86_KERNELS
// The same plain C++ compiled for SSE4.1, whose pmulld multiplies four 32-bit
// lanes at once where SSE2 needs two pmuludq and shuffles.
std::size_t remove_divisible_sse41(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                   std::size_t last_group) noexcept;

// The same plain C++ compiled for AVX2.
std::size_t remove_divisible_avx2(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                  std::size_t last_group) noexcept;

// Written with AVX-512F intrinsics.
std::size_t remove_divisible_avx512(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                    std::size_t last_group) noexcept;
#endif

#ifdef PRIMEPI_ARM_NEON_KERNEL
// The same plain C++ compiled for NEON, which Debian's 32-bit ARM baseline
// lacks and every Raspberry Pi from the 2 on has: four 32-bit lanes a
// multiply.
std::size_t remove_divisible_neon(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                  std::size_t last_group) noexcept;
#endif

// Every kernel that this build has, fastest first; the last, the portable
// kernel, runs on every processor. Each of the others is compiled for its
// instruction set alone and run only where the processor has it, as the
// processor (x86) or the kernel (ARM) says.
inline constexpr std::array batch_kernels{
#ifdef PRIMEPI_X86_KERNELS
    batch_kernel{"avx512", remove_divisible_avx512,
                 []() noexcept { return static_cast<bool>(__builtin_cpu_supports("avx512f")); }},
    batch_kernel{"avx2", remove_divisible_avx2,
                 []() noexcept { return static_cast<bool>(__builtin_cpu_supports("avx2")); }},
    batch_kernel{"sse41", remove_divisible_sse41,
                 []() noexcept { return static_cast<bool>(__builtin_cpu_supports("sse4.1")); }},
#endif
#ifdef PRIMEPI_ARM_NEON_KERNEL
    batch_kernel{"neon", remove_divisible_neon, []() noexcept { return (getauxval(AT_HWCAP) & HWCAP_NEON) != 0; }},
#endif
    batch_kernel{"portable", remove_divisible_portable, []() noexcept { return true; }},
};
