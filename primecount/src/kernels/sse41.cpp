#include "kernel_table.hpp"

#ifdef PRIMEPI_X86_KERNELS
#include "portable.hpp"

__attribute__((target("sse4.1"))) std::size_t remove_divisible_sse41(std::uint32_t* candidates, std::size_t size,
                                                                     std::size_t first_group,
                                                                     std::size_t last_group) noexcept
{
    return remove_divisible_plain(candidates, size, first_group, last_group);
}
#endif
