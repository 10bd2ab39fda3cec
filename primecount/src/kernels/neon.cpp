/*
 * Compiles the portable kernel for NEON when PRIMEPI_ARM_NEON_KERNEL is defined, so the compiler
 * can vectorise its plain loops with NEON instructions.
 */
#include "kernel_table.hpp"

#ifdef PRIMEPI_ARM_NEON_KERNEL
#include "portable.hpp"

__attribute__((target("fpu=neon"))) std::size_t remove_divisible_neon(std::uint32_t* candidates, std::size_t size,
                                                                      std::size_t first_group,
                                                                      std::size_t last_group) noexcept
{
    return remove_divisible_plain(candidates, size, first_group, last_group);
}
#endif
